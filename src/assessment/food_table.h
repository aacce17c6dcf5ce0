#pragma once

// Nutrivo's food list: Italian names, groups and standard portions over USDA's
// composition per 100 g. Generated data, in food_table.cpp.

#include <cstddef>

namespace assessment {

// The groups as a dietitian counts portions in them.
enum class FoodGroup {
    Latte,       // latte e derivati
    Carne,       // carne, pesce e uova
    Legumi,      // legumi
    Cereali,     // cereali e tuberi
    Verdura,     // verdura
    Frutta,      // frutta
    FruttaSecca, // frutta secca e semi
    Grassi,      // grassi da condimento
    Altro,       // dolci, bevande e altro
};

// What a composition holds, in this order, per 100 g: kcal, then grams but for sodium (mg).
enum class Nutrient { Energy, Protein, Fat, Carbohydrate, Fibre, Sugars, Saturated, Sodium };
constexpr std::size_t nutrientCount = 8;

// A value USDA does not give.
constexpr double notGiven = -1;

struct TableFood
{
    const char *ndbNumber; // USDA's five digits
    FoodGroup group;
    double portionGrams;
    const char *name; // UTF-8
    double per100g[nutrientCount];
};

namespace food_table {

constexpr std::size_t foodCount = 370;
extern const TableFood foods[foodCount];

} // namespace food_table
} // namespace assessment
