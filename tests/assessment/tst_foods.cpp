/*
 * Checks the built-in food list and FoodFinder's search. One test looks up each named food by its
 * row tag and compares its reference number and its composition with figures typed in by hand.
 * Another walks the whole list and checks for unique names, positive portions, a given energy,
 * full group coverage and group captions that map back to their groups. The search rows give the
 * typed text and an optional group, together with the first names expected, in order.
 */
#include "assessment/foods.h"

#include <QtTest>
#include <set>

using namespace assessment;

// Needed so that Composition and FoodGroup can be row values for addColumn and QFETCH.
Q_DECLARE_METATYPE(assessment::Composition)
Q_DECLARE_METATYPE(assessment::FoodGroup)

class TestFoods : public QObject
{
    Q_OBJECT

private slots:
    void namedFoodsAsUsdaGivesThem_data();
    void namedFoodsAsUsdaGivesThem();
    void everyFoodIsUsable();
    void search_data();
    void search();
};

// SR28's figures, copied from the reference file by hand: a food taken from the
// wrong row, or a column read out of place, shows here.
void TestFoods::namedFoodsAsUsdaGivesThem_data()
{
    QTest::addColumn<QString>("ndbNumber");
    QTest::addColumn<Composition>("per100g");

    // clang-format off
    QTest::newRow("Pasta di semola") << "20120"
        << Composition{371, 13.04, 1.51, 74.67, 3.2, 2.67, 0.277, 6};
    QTest::newRow("Riso") << "20044"
        << Composition{365, 7.13, 0.66, 79.95, 1.3, 0.12, 0.180, 5};
    QTest::newRow("Pane") << "18069"
        << Composition{266, 8.85, 3.33, 49.42, 2.7, 5.67, 0.698, 490};
    QTest::newRow("Olio extravergine di oliva") << "04053"
        << Composition{884, 0.00, 100.00, 0.00, 0.0, 0.00, 13.808, 2};
    QTest::newRow("Latte intero") << "01077"
        << Composition{61, 3.15, 3.25, 4.80, 0.0, 5.05, 1.865, 43};
    QTest::newRow("Latte parzialmente scremato") << "01079"
        << Composition{50, 3.30, 1.98, 4.80, 0.0, 5.06, 1.257, 47};
    QTest::newRow("Yogurt bianco intero") << "01116"
        << Composition{61, 3.47, 3.25, 4.66, 0.0, 4.66, 2.096, 46};
    QTest::newRow("Mela") << "09003"
        << Composition{52, 0.26, 0.17, 13.81, 2.4, 10.39, 0.028, 1};
    QTest::newRow("Banana") << "09040"
        << Composition{89, 1.09, 0.33, 22.84, 2.6, 12.23, 0.112, 1};
    QTest::newRow("Arancia") << "09200"
        << Composition{47, 0.94, 0.12, 11.75, 2.4, 9.35, 0.015, 0};
    QTest::newRow("Pesca") << "09236"
        << Composition{39, 0.91, 0.25, 9.54, 1.5, 8.39, 0.019, 0};
    QTest::newRow("Petto di pollo") << "05062"
        << Composition{120, 22.50, 2.62, 0.00, 0.0, 0.00, 0.563, 45};
    QTest::newRow("Uovo") << "01123"
        << Composition{143, 12.56, 9.51, 0.72, 0.0, 0.37, 3.126, 142};
    QTest::newRow("Merluzzo") << "15015"
        << Composition{82, 17.81, 0.67, 0.00, 0.0, 0.00, 0.131, 54};
    QTest::newRow("Tonno al naturale") << "15121"
        << Composition{86, 19.44, 0.96, 0.00, 0.0, 0.00, 0.211, 247};
    QTest::newRow("Lenticchie secche") << "16069"
        << Composition{352, 24.63, 1.06, 63.35, 10.7, 2.03, 0.154, 6};
    QTest::newRow("Parmigiano") << "01033"
        << Composition{392, 35.75, 25.83, 3.22, 0.0, 0.80, 16.410, 1376};
    QTest::newRow("Mozzarella") << "01026"
        << Composition{300, 22.17, 22.35, 2.19, 0.0, 1.03, 13.152, 627};
    QTest::newRow("Patate") << "11352"
        << Composition{77, 2.05, 0.09, 17.49, 2.1, 0.82, 0.025, 6};
    QTest::newRow("Zucchine") << "11477"
        << Composition{17, 1.21, 0.32, 3.11, 1.0, 2.50, 0.084, 8};
    QTest::newRow("Pomodori") << "11529"
        << Composition{18, 0.88, 0.20, 3.89, 1.2, 2.63, 0.028, 5};
    QTest::newRow("Carote") << "11124"
        << Composition{41, 0.93, 0.24, 9.58, 2.8, 4.74, 0.037, 69};
    QTest::newRow("Broccoli") << "11090"
        << Composition{34, 2.82, 0.37, 6.64, 2.6, 1.70, 0.039, 33};
    QTest::newRow("Insalata romana") << "11251"
        << Composition{17, 1.23, 0.30, 3.29, 2.1, 1.19, 0.039, 8};
    QTest::newRow("Noci") << "12155"
        << Composition{654, 15.23, 65.21, 13.71, 6.7, 2.61, 6.126, 2};
    QTest::newRow("Zucchero") << "19335"
        << Composition{387, 0.00, 0.00, 99.98, 0.0, 99.80, 0.000, 1};
    // clang-format on
}

void TestFoods::namedFoodsAsUsdaGivesThem()
{
    QFETCH(QString, ndbNumber);
    QFETCH(Composition, per100g);
    // The row tag is the food's listed name, so a tag that does not match the list fails at the
    // QVERIFY below.
    const Food *food = listedFoodNamed(QTest::currentDataTag());
    QVERIFY(food);
    QCOMPARE(QString::fromStdString(food->ndbNumber), ndbNumber);
    // The whole composition is compared at once, so any single field that differs from the typed
    // figures fails the row.
    QCOMPARE(food->per100g, per100g);
}

void TestFoods::everyFoodIsUsable()
{
    const std::vector<Food> &foods = listedFoods();
    // 300 is a floor: a list that shrinks below it fails.
    QVERIFY(foods.size() >= 300);
    std::set<std::string> names;
    std::set<FoodGroup> groups;
    for (const Food &food : foods) {
        // insert puts false in .second for a repeated name. Every failure message is the food's
        // name, so the bad entry is named in the output.
        QVERIFY2(names.insert(food.name).second, food.name.c_str());
        groups.insert(food.group);
        QVERIFY2(food.portionGrams > 0, food.name.c_str());
        // Without an energy a food could not be weighed against another.
        QVERIFY2(food.per100g[0] != notGiven, food.name.c_str());
        QVERIFY2(!food.isPracticeOwn(), food.name.c_str());
    }
    // The distinct groups seen must number foodGroupCount, so each group needs at least one food.
    QCOMPARE(groups.size(), foodGroupCount);
    // Each caption must map back to its own group through foodGroupNamed, so two groups sharing a
    // caption would fail here.
    for (FoodGroup group : foodGroups)
        QCOMPARE(foodGroupNamed(captionOf(group)), std::optional<FoodGroup>(group));
}

void TestFoods::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("group"); // -1: every group
    QTest::addColumn<QStringList>("firstFound");

    // The names that start with the text come first, in byte order: "Pan " sorts before "Panc",
    // which sorts before "Pane".
    QTest::newRow("the start first")
        << "pa" << -1 << QStringList{"Pan di Spagna", "Pancetta", "Pane"};
    QTest::newRow("case ignored") << "RISO" << -1 << QStringList{"Riso", "Riso a chicco tondo"};
    // An acute accent typed by the user matches the grave accent stored in the name, so accents
    // are folded before comparing.
    QTest::newRow("accent typed, none in the name")
        << "caffé" << -1 << QStringList{"Caffè espresso", "Caffè lungo"};
    QTest::newRow("umlaut") << "wurstel" << -1 << QStringList{"Würstel"};
    QTest::newRow("words in any order")
        << "oliva olio" << -1 << QStringList{"Olio extravergine di oliva"};
    // "avena" is found after "d'" and "all'", so the apostrophe must split words.
    QTest::newRow("apostrophe") << "avena" << -1
                                << QStringList{"Biscotti all'avena", "Crusca d'avena",
                                               "Fiocchi d'avena"};
    // Milk foods are in the list, but none belongs to FruttaSecca, so the group filter has to drop
    // every one of them.
    QTest::newRow("in a group") << "latte" << static_cast<int>(FoodGroup::FruttaSecca)
                                << QStringList{};
    // Empty text with a group lists that group, starting with its first names.
    QTest::newRow("a group whole") << "" << static_cast<int>(FoodGroup::Grassi)
                                   << QStringList{"Burro", "Maionese", "Margarina"};
    QTest::newRow("nothing") << "zzz" << -1 << QStringList{};
}

void TestFoods::search()
{
    QFETCH(QString, typed);
    QFETCH(int, group);
    QFETCH(QStringList, firstFound);
    const FoodFinder finder(listedFoods());
    const std::optional<FoodGroup> in =
        group < 0 ? std::nullopt : std::optional<FoodGroup>(static_cast<FoodGroup>(group));
    // find returns indices into finder.foods(), not the foods themselves.
    const std::vector<std::size_t> found = finder.find(typed.toStdString(), in);
    QStringList names;
    // Only as many results as expected are compared, so further matches after them still pass.
    for (std::size_t i = 0; i < found.size() && i < std::size_t(firstFound.size()); ++i)
        names << QString::fromStdString(finder.foods()[found[i]].name);
    QCOMPARE(names, firstFound);
    // With nothing expected the loop compares no results, so the full result is checked for
    // emptiness here.
    if (firstFound.isEmpty())
        QVERIFY(found.empty());
}

QTEST_APPLESS_MAIN(TestFoods)
#include "tst_foods.moc"
