#pragma once

// What a quantity of food brings: its composition times its grams, with the
// values its source does not give kept apart, so a total can say it is partial.

#include "foods.h"

#include <array>
#include <cstdint>

namespace assessment {

struct Nutrients
{
    std::array<double, nutrientCount> amount{};
    std::uint8_t notGivenMask = 0; // a bit a Nutrient: some food gave no value

    double of(Nutrient n) const { return amount[static_cast<std::size_t>(n)]; }
    bool complete(Nutrient n) const { return !(notGivenMask & (1u << static_cast<unsigned>(n))); }
    Nutrients &operator+=(const Nutrients &other);
};

Nutrients nutrientsOf(const Food &food, double grams);

// The share of the energy that a nutrient's kcal make: 4 kcal a gram of
// protein and of carbohydrate, 9 of fat (Atwater's factors, as LARN counts).
double energyPercent(const Nutrients &n, Nutrient macronutrient);
double kcalPerGram(Nutrient macronutrient);

} // namespace assessment
