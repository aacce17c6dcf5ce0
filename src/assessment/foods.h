#pragma once

// The foods a plan is made of, as values: the program's list and a practice's
// own foods alike. A plan keeps its foods whole, so a food changed later
// never changes a plan already made.

#include "food_table.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assessment {

constexpr std::size_t foodGroupCount = 9;
constexpr std::array<FoodGroup, foodGroupCount> foodGroups = {
    FoodGroup::Latte,       FoodGroup::Carne,   FoodGroup::Legumi,
    FoodGroup::Cereali,     FoodGroup::Verdura, FoodGroup::Frutta,
    FoodGroup::FruttaSecca, FoodGroup::Grassi,  FoodGroup::Altro,
};

// "latte e derivati", "carne, pesce e uova"...
const char *captionOf(FoodGroup group);
std::optional<FoodGroup> foodGroupNamed(std::string_view caption);

// Per 100 g, in Nutrient's order; notGiven where the source gives no value.
using Composition = std::array<double, nutrientCount>;

struct Food
{
    std::string name; // UTF-8, as the user reads it
    FoodGroup group = FoodGroup::Altro;
    double portionGrams = 100;
    Composition per100g{};
    std::string ndbNumber;    // USDA's number; empty for a practice's own food
    long long practiceId = 0; // the archive's id of a practice's own food; 0 for the list's

    bool isPracticeOwn() const { return practiceId != 0; }
    double kcalPer100g() const;
};

bool operator==(const Food &a, const Food &b);

// The program's list, in the order of the table.
const std::vector<Food> &listedFoods();
const Food *listedFoodNamed(std::string_view name);

// A text folded for searching: lower case, accents dropped ("Würstel" → "wurstel").
std::string searchKey(std::string_view utf8);

// The foods whose name holds every word typed, case and accents ignored, in a
// group or in all; names that begin with the text first, then by name.
class FoodFinder
{
public:
    explicit FoodFinder(std::vector<Food> foods);

    const std::vector<Food> &foods() const { return m_foods; }
    std::vector<std::size_t> find(std::string_view typed,
                                  std::optional<FoodGroup> group = std::nullopt) const;

private:
    std::vector<Food> m_foods;
    std::vector<std::string> m_keys;
};

} // namespace assessment
