/*
 * Scales a food's composition to grams and sums such amounts, keeping track of which nutrients
 * some food left out. It also gives a macronutrient's share of the energy.
 */
#include "nutrients.h"

namespace assessment {

Nutrients &Nutrients::operator+=(const Nutrients &other)
{
    for (std::size_t i = 0; i < nutrientCount; ++i)
        amount[i] += other.amount[i];
    notGivenMask |= other.notGivenMask;
    return *this;
}

Nutrients nutrientsOf(const Food &food, double grams)
{
    Nutrients n;
    for (std::size_t i = 0; i < nutrientCount; ++i) {
        if (food.per100g[i] == notGiven)
            n.notGivenMask |= static_cast<std::uint8_t>(1u << i);
        else
            n.amount[i] = food.per100g[i] * grams / 100;
    }
    return n;
}

double kcalPerGram(Nutrient macronutrient)
{
    return macronutrient == Nutrient::Fat ? 9 : 4;
}

double energyPercent(const Nutrients &n, Nutrient macronutrient)
{
    const double kcal = n.of(Nutrient::Energy);
    // No energy gives 0 %, not a division by zero.
    return kcal > 0 ? n.of(macronutrient) * kcalPerGram(macronutrient) * 100 / kcal : 0;
}

} // namespace assessment
