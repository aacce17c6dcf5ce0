/*
 * Builds the food list once from the generated table, names the food groups, and finds foods by
 * typed words. searchKey folds text to lower case, turning the two-byte letters listed in foldedC3
 * into plain letters. FoodFinder keeps one key per food at the same index as the food. find keeps
 * the foods whose key contains every typed word, and puts first those whose key begins with the
 * first word, then orders by key.
 */
#include "foods.h"

#include <algorithm>

namespace assessment {

namespace {

// Indexed by the FoodGroup value, so this order must match the enum; foodGroupNamed relies on the
// same pairing in reverse.
constexpr std::array<const char *, foodGroupCount> groupCaptions = {
    "latte e derivati",
    "carne, pesce e uova",
    "legumi",
    "cereali e tuberi",
    "verdura",
    "frutta",
    "frutta secca e semi",
    "grassi da condimento",
    "dolci, bevande e altro",
};

// The two-byte UTF-8 letters an Italian name may carry, and the letter they fold to.
struct Folded
{
    unsigned char second;
    char letter;
};
// Looked up only for the byte that follows a 0xC3 lead byte; a second byte not listed leaves both
// bytes unchanged.
constexpr Folded foldedC3[] = {
    {0x80, 'a'}, {0x81, 'a'}, {0x82, 'a'}, {0x84, 'a'}, {0xa0, 'a'}, {0xa1, 'a'}, {0xa2, 'a'},
    {0xa4, 'a'}, {0x87, 'c'}, {0xa7, 'c'}, {0x88, 'e'}, {0x89, 'e'}, {0x8a, 'e'}, {0x8b, 'e'},
    {0xa8, 'e'}, {0xa9, 'e'}, {0xaa, 'e'}, {0xab, 'e'}, {0x8c, 'i'}, {0x8d, 'i'}, {0x8e, 'i'},
    {0x8f, 'i'}, {0xac, 'i'}, {0xad, 'i'}, {0xae, 'i'}, {0xaf, 'i'}, {0x91, 'n'}, {0xb1, 'n'},
    {0x92, 'o'}, {0x93, 'o'}, {0x94, 'o'}, {0x96, 'o'}, {0xb2, 'o'}, {0xb3, 'o'}, {0xb4, 'o'},
    {0xb6, 'o'}, {0x99, 'u'}, {0x9a, 'u'}, {0x9b, 'u'}, {0x9c, 'u'}, {0xb9, 'u'}, {0xba, 'u'},
    {0xbb, 'u'}, {0xbc, 'u'},
};

// Splits on spaces, apostrophes and commas. The appended space flushes the last word, and a run of
// separators adds no empty word: "pane, d'orzo" gives "pane", "d" and "orzo".
std::vector<std::string> wordsOf(const std::string &key)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : key + ' ') {
        if (c == ' ' || c == '\'' || c == ',') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// practiceId is not set here, so listed foods keep its default value.
Food fromTable(const TableFood &row)
{
    Food food;
    food.name = row.name;
    food.group = row.group;
    food.portionGrams = row.portionGrams;
    std::copy(std::begin(row.per100g), std::end(row.per100g), food.per100g.begin());
    food.ndbNumber = row.ndbNumber;
    return food;
}

} // namespace

const char *captionOf(FoodGroup group)
{
    return groupCaptions[static_cast<std::size_t>(group)];
}

std::optional<FoodGroup> foodGroupNamed(std::string_view caption)
{
    for (FoodGroup group : foodGroups)
        if (caption == captionOf(group))
            return group;
    return std::nullopt;
}

double Food::kcalPer100g() const
{
    const double kcal = per100g[static_cast<std::size_t>(Nutrient::Energy)];
    // An energy value USDA does not give counts as 0 kcal.
    return kcal == notGiven ? 0 : kcal;
}

bool operator==(const Food &a, const Food &b)
{
    return a.name == b.name && a.group == b.group && a.portionGrams == b.portionGrams &&
           a.per100g == b.per100g && a.ndbNumber == b.ndbNumber && a.practiceId == b.practiceId;
}

const std::vector<Food> &listedFoods()
{
    // A function-local static is built once, even when first called from several threads, and it
    // lives to the end of the program; that is why the pointers listedFoodNamed returns stay
    // valid.
    static const std::vector<Food> foods = [] {
        std::vector<Food> list;
        list.reserve(food_table::foodCount);
        for (const TableFood &row : food_table::foods)
            list.push_back(fromTable(row));
        return list;
    }();
    return foods;
}

// Compares the full name exactly, not its search key, and returns the first match or nullptr.
const Food *listedFoodNamed(std::string_view name)
{
    for (const Food &food : listedFoods())
        if (food.name == name)
            return &food;
    return nullptr;
}

std::string searchKey(std::string_view utf8)
{
    std::string key;
    key.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            // Only ASCII A to Z is lowered: "Pane" gives "pane".
            key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            continue;
        }
        // The bound check leaves a final 0xC3 with nothing after it as a plain byte.
        if (c == 0xc3 && i + 1 < utf8.size()) {
            const auto second = static_cast<unsigned char>(utf8[i + 1]);
            const auto *found = std::find_if(std::begin(foldedC3), std::end(foldedC3),
                                             [&](const Folded &f) { return f.second == second; });
            if (found != std::end(foldedC3)) {
                key += found->letter;
                ++i;
                continue;
            }
        }
        key += static_cast<char>(c); // other letters stay as they are, byte for byte
    }
    return key;
}

FoodFinder::FoodFinder(std::vector<Food> foods) : m_foods(std::move(foods))
{
    m_keys.reserve(m_foods.size());
    for (const Food &food : m_foods)
        m_keys.push_back(searchKey(food.name));
}

std::vector<std::size_t> FoodFinder::find(std::string_view typed,
                                          std::optional<FoodGroup> group) const
{
    // The typed text is folded the same way as the names, so "PANE" finds "pane".
    const std::string typedKey = searchKey(typed);
    const std::vector<std::string> words = wordsOf(typedKey);
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < m_foods.size(); ++i) {
        if (group && m_foods[i].group != *group)
            continue;
        const std::string &key = m_keys[i];
        // With no words, all_of is true, and every food in the group, or every food when there is
        // no group, is found.
        if (std::all_of(words.begin(), words.end(), [&](const std::string &word) {
                return key.find(word) != std::string::npos;
            }))
            found.push_back(i);
    }
    // With no words, first is empty and every key begins with it, so the order falls back to the
    // keys alone.
    const std::string first = words.empty() ? std::string() : words.front();
    // stable_sort keeps table order for foods with equal keys.
    std::stable_sort(found.begin(), found.end(), [&](std::size_t a, std::size_t b) {
        const bool aBegins = m_keys[a].rfind(first, 0) == 0;
        const bool bBegins = m_keys[b].rfind(first, 0) == 0;
        if (aBegins != bBegins)
            return aBegins;
        return m_keys[a] < m_keys[b];
    });
    return found;
}

} // namespace assessment
