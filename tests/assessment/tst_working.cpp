/*
 * Checks that workingOf's step-by-step working matches the figures develop computes. subject
 * builds typed input, and lastNumber pulls the final figure out of a calculation line. step finds
 * a step by its figure name or aborts the run. The tests span age bands, both sexes, all three
 * activity levels and both separator styles. Shown results must agree with their calculations to
 * half a cent, and notes and sources change with age. Basal equations follow the age bands,
 * growth-reference workings show their table, L, M, S and z-score, and adults carry both the
 * program's class and WHO's.
 */
#include "assessment/plan_targets.h"
#include "assessment/working.h"
#include "locales.h"

#include <QtTest>

using namespace assessment;

// The working's numbers against the figures the window shows.
class TestWorking : public QObject
{
    Q_OBJECT

private slots:
    void numbersAreTheShownFigures_data();
    void numbersAreTheShownFigures();
    void notesForTheAge_data();
    void notesForTheAge();
    void equationOfTheAgeBand_data();
    void equationOfTheAgeBand();
    void growthReferenceWorked_data();
    void growthReferenceWorked();
    void bothAdultClasses();
};

namespace {

// Name and constitution are fixed; only height, weight, age text, sex and activity level vary
// between rows.
SubjectData subject(const char *height, const char *weight, const char *age, Sex sex,
                    ActivityLevel level = ActivityLevel::Leggera)
{
    return {"Rossi Mario", height, weight, age, sex, level, Constitution::Normale};
}

// The number a calculation ends on: after its last "=", "→" or ":".
double lastNumber(const std::string &calculation, const Separators &separators)
{
    const QString text = QString::fromStdString(calculation);
    // at becomes the index of the last character of the rightmost separator. If none is found it
    // stays −1, and the text is read from its start.
    qsizetype at = -1;
    for (const QString before : {" = ", " → ", ": "}) {
        if (text.lastIndexOf(before) >= 0)
            at = std::max(at, text.lastIndexOf(before) + before.size() - 1);
    }
    // Only the first space-delimited word is kept, so units like "Kcal/giorno" drop off and "1889"
    // remains. It is parsed with the locale's separators, so an Italian "24,22" reads as 24.22.
    const QString tail = text.mid(at + 1).section(' ', 0, 0);
    return readStandardFormat(tail.toStdString(), separators);
}

const WorkingStep &step(const Working &working, const char *figure)
{
    for (const WorkingStep &step : working.steps) {
        if (step.figure == figure)
            return step;
    }
    // A missing figure aborts the whole run, since there is no step to return a reference to.
    qFatal("no step %s", figure);
}

} // namespace

// Lets SubjectData be a test-data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(assessment::SubjectData)

// Every age band of both tables, both sexes, the three levels.
void TestWorking::numbersAreTheShownFigures_data()
{
    QTest::addColumn<SubjectData>("input");
    const auto row = [](const char *tag, const SubjectData &input) { QTest::newRow(tag) << input; };
    row("2 years", subject("0.90", "13", "2", Sex::Femminile));
    row("3 years", subject("0.96", "14.5", "3", Sex::Maschile, ActivityLevel::Pesante));
    row("9 years", subject("1.33", "29", "9", Sex::Femminile));
    row("10 years", subject("1.38", "32", "10", Sex::Maschile, ActivityLevel::Moderata));
    // Comma decimals in the typed input must parse under the English separators as well as the
    // Italian ones.
    row("15 years", subject("1,68", "58,4", "15", Sex::Femminile));
    row("18 years", subject("1.80", "72", "18", Sex::Maschile, ActivityLevel::Pesante));
    row("30 years", subject("1.70", "70", "30", Sex::Maschile));
    row("45 years", subject("1.62", "81.5", "45", Sex::Femminile, ActivityLevel::Moderata));
    row("59 years, obese", subject("1.75", "98", "59", Sex::Maschile, ActivityLevel::Pesante));
    row("60 years", subject("1.58", "45", "60", Sex::Femminile));
    row("75 years", subject("1.66", "77.7", "75", Sex::Maschile, ActivityLevel::Moderata));
    row("grouped thousands", subject("2.10", "140", "25", Sex::Maschile, ActivityLevel::Pesante));
}

void TestWorking::numbersAreTheShownFigures()
{
    QFETCH(SubjectData, input);
    // Every row runs under both separator sets, so lastNumber must read each locale's own
    // formatting.
    for (const Separators &separators : {italian(), english()}) {
        const DevelopedData data = develop(input, separators);
        // develop must finish every stage; otherwise later steps would have no figures to compare.
        QCOMPARE(data.stop, Stop::Completed);
        const Working working = workingOf(input, data, separators);
        const bool adult = input.ageYears() >= 18;
        // A growing subject's circumferences are one step: none, and the waist's bound; the
        // plan's targets and rules three more.
        QCOMPARE(working.steps.size(), size_t(adult ? 15 : 13));
        // The plan's protein, as the plan window starts it.
        const auto targets = startingTargets(
            *input.sex, input.ageYears(), readNumber(withDecimalPoint(input.heightText)),
            readNumber(withDecimalPoint(input.weightText)), *data.energy.dailyEnergyKcal);
        QCOMPARE(lastNumber(step(working, "Piano alimentare: proteine").calculation, separators),
                 roundedToCents(targets->proteinGrams()));
        // Compares a step's result with the displayed text, ignoring surrounding spaces such as
        // the ideal weight's leading one. The calculation's last number must be within 0.005 of
        // the value.
        const auto shows = [&](const char *figure, const std::string &shown, double value) {
            const WorkingStep &s = step(working, figure);
            QCOMPARE(QString::fromStdString(s.result).trimmed(),
                     QString::fromStdString(shown).trimmed());
            QVERIFY2(std::abs(lastNumber(s.calculation, separators) - value) < 0.005,
                     s.calculation.c_str());
        };
        shows("Peso ideale", data.weight.idealWeightText, *data.weight.idealWeightKg);
        // The BMI value is read back from its own text, so the check is against the rounded figure
        // on display.
        shows("Indice di massa corporea", data.weight.bodyMassIndexText,
              readStandardFormat(data.weight.bodyMassIndexText, separators));
        shows("Metabolismo basale", data.energy.basalMetabolismText,
              data.energy.basalMetabolismKcal);
        if (data.energy.dailyEnergyKcal)
            shows("Fabbisogno energetico giornaliero", data.energy.dailyEnergyText,
                  *data.energy.dailyEnergyKcal);
        if (data.energy.activityFactor)
            shows("Livello di attività fisica (LAF)", data.energy.activityFactorText,
                  *data.energy.activityFactor);
        // For each of the three shares, the result must begin with the kcal text, the calculation
        // must contain "= <kcal> Kcal", and its last number must equal the grams exactly.
        for (const auto &[name, share] :
             {std::pair{"Protidi", data.split->protidi}, std::pair{"Lipidi", data.split->lipidi},
              std::pair{"Glucidi", data.split->glucidi}}) {
            const WorkingStep &s = step(working, name);
            QVERIFY(s.result.find(share.kcalText + " Kcal") == 0);
            QVERIFY(s.calculation.find("= " + share.kcalText + " Kcal") != std::string::npos);
            QCOMPARE(lastNumber(s.calculation, separators), share.grams);
        }
        // With ideal circumferences, three separate steps are checked. Otherwise the single
        // "Circonferenze ideali" step must end on the waist bound.
        if (const auto &ideal = data.circumferences->ideal) {
            shows("Fianchi ideali", ideal->hipsText, ideal->hipsCm);
            shows("Vita ideale", ideal->waistText, ideal->waistCm);
            shows("Cosce ideali", ideal->thighsText, ideal->thighsCm);
        } else if (const auto &bound = data.circumferences->waistBoundCm) {
            shows("Circonferenze ideali", data.circumferences->waistText, *bound);
        }
        const WorkingStep &weightClass = step(working, "Classe di peso");
        // Adults join the program's class and WHO's with "; OMS: "; under 18 only the program's
        // class appears.
        QCOMPARE(weightClass.result,
                 adult ? data.weight.weightClassText + "; OMS: " + data.weight.whoClassText
                       : data.weight.weightClassText);
        // The class calculation starts with the BMI text it classifies.
        QVERIFY(weightClass.calculation.find(data.weight.bodyMassIndexText) == 0);
    }
}

void TestWorking::notesForTheAge_data()
{
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("height");
    QTest::addColumn<bool>("noFactor");
    QTest::addColumn<bool>("growthFactor");
    QTest::addColumn<bool>("growing");
    QTest::addColumn<bool>("oneFactorForAll");
    // Only age 0 lacks a factor. Age 9 uses the child factors, 15 is still growing but shares one
    // factor, and 40 sets none of these flags.
    QTest::newRow("0") << "0"
                       << "0.70" << true << false << true << false;
    QTest::newRow("9") << "9"
                       << "1.40" << false << true << true << false;
    QTest::newRow("15") << "15"
                        << "1.40" << false << false << true << true;
    QTest::newRow("40") << "40"
                        << "1.40" << false << false << false << false;
}

void TestWorking::notesForTheAge()
{
    QFETCH(QString, age);
    QFETCH(QString, height);
    QFETCH(bool, noFactor);
    QFETCH(bool, growthFactor);
    QFETCH(bool, growing);
    QFETCH(bool, oneFactorForAll);
    const SubjectData input = subject(qPrintable(height), "8", qPrintable(age), Sex::Maschile);
    // Every row except age 0 is retyped at 35 kg; the age-0 row keeps 8 kg.
    const SubjectData adultWeight = {input.name,        input.heightText, "35",
                                     input.ageText,     input.sex,        input.activityLevel,
                                     input.constitution};
    const SubjectData &typed = noFactor ? input : adultWeight;
    const Working working = workingOf(typed, develop(typed, italian()), italian());
    const auto notes = [&](const char *figure) {
        QStringList all;
        for (const std::string &note : step(working, figure).notes)
            all << QString::fromStdString(note);
        return all.join(' ');
    };
    // Under 1 year there is no activity factor, no daily energy and no split into shares.
    QCOMPARE(notes("Livello di attività fisica (LAF)").contains("Sotto 1 anno"), noFactor);
    QCOMPARE(step(working, "Fabbisogno energetico giornaliero").result ==
                 "non definito sotto 1 anno",
             noFactor);
    QCOMPARE(step(working, "Protidi").result == "nessuna ripartizione", noFactor);
    const WorkingStep &factor = step(working, "Livello di attività fisica (LAF)");
    // Only the 9-year row cites the LARN IV source and lists the factors for ages 1–2 and 3–9.
    QCOMPARE(factor.source.find("LARN, IV revisione") != std::string::npos, growthFactor);
    QCOMPARE(factor.formula.find("da 1 a 2 anni 1,35 / 1,4 / 1,44, da 3 a 9 anni 1,43 / 1,58 / "
                                 "1,7") != std::string::npos,
             growthFactor);
    QCOMPARE(notes("Classe di peso").contains("curve di crescita"), growing);
    QCOMPARE(notes("Livello di attività fisica (LAF)").contains("stesso fattore"), oneFactorForAll);
    // The constitution note appears on the ideal weight for every row except the one under 1 year.
    QCOMPARE(notes("Peso ideale").contains("costituzione corporea"), !noFactor);
}

void TestWorking::equationOfTheAgeBand_data()
{
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("calculation");
    QTest::newRow("2") << "2"
                       << "Maschi, meno di 3 anni: 59,5 × 70 − 31 = 4134 Kcal/giorno";
    QTest::newRow("17") << "17"
                        << "Maschi, 10-17 anni: 17,7 × 70 + 650 = 1889 Kcal/giorno";
    // 11.6 × 70 + 879 = 812 + 879 = 1691.
    QTest::newRow("30") << "30"
                        << "Maschi, 30-59 anni: 11,6 × 70 + 879 = 1691 Kcal/giorno";
    // An age of 80 falls in the band from 75: 8.4 × 70 + 819 = 588 + 819 = 1407.
    QTest::newRow("80") << "80"
                        << "Maschi, 75 anni e oltre: 8,4 × 70 + 819 = 1407 Kcal/giorno";
}

void TestWorking::equationOfTheAgeBand()
{
    QFETCH(QString, age);
    QFETCH(QString, calculation);
    const SubjectData input = subject("1.70", "70", qPrintable(age), Sex::Maschile);
    const Working working = workingOf(input, develop(input, italian()), italian());
    // Exact string comparison, so Italian decimal commas and the × and − signs must match
    // character for character.
    QCOMPARE(QString::fromStdString(step(working, "Metabolismo basale").calculation), calculation);
}

void TestWorking::growthReferenceWorked_data()
{
    QTest::addColumn<SubjectData>("input");
    QTest::addColumn<QString>("classCalculation"); // its end
    QTest::addColumn<QString>("idealCalculation"); // its start
    QTest::addColumn<QString>("note");             // one of the class's notes
    // BMI is 20 / 1.15² = 15.1229. With L −1.1728, M 15.32 and S 0.10471, z = ((BMI ÷ M)^L − 1) ÷
    // (L × S) gives −0.12, the 45.0th centile. A typed age of 6 is worked at 78 months.
    QTest::newRow("girl of 6")
        << subject("1.15", "20", "6", Sex::Femminile)
        << ": z = ((15,1229 ÷ 15,32)^-1,1728 − 1) ÷ (-1,1728 × 0,10471) = -0,12, "
           "45,0° centile: in Normopeso"
        << "Femmine, 78 mesi (OMS 2007): L -1,1728, M 15,32, S 0,10471; 15,32 × 1,15"
        << "6 anni e 6 mesi = 78 mesi.";
    // A typed 3 is worked at 42 months, 1278 days, with a table indexed by days.
    QTest::newRow("boy of 3, by day")
        << subject("0.98", "15", "3", Sex::Maschile) << "= +0,14, 55,6° centile: in Normopeso"
        << "Maschi, 1278 giorni (OMS 2006)"
        << "42 mesi = 1278 giorni";
    QTest::newRow("girl of 4, at risk")
        << subject("1.02", "19", "4", Sex::Femminile) << "= +1,80, 96,4° centile: in Normopeso"
        << "Femmine, 1644 giorni (OMS 2006)"
        << "a rischio di sovrappeso";
    // At z +2.46, the 99.3rd centile, the class is Obeso.
    QTest::newRow("boy of 12, restricted")
        << subject("1.50", "60", "12", Sex::Maschile) << "= +2,46, 99,3° centile: Obeso"
        << "Maschi, 150 mesi (OMS 2007)"
        << "Fino ai 17 anni";
    // At 1 year the BMI, 9 / 0.75² = 16.00, is still worked, but there is no class and no ideal
    // weight.
    QTest::newRow("infant") << subject("0.75", "9", "1", Sex::Maschile)
                            << "16,00 a 1 anno: nessuna classe"
                            << "nessun peso ideale a 1 anno"
                            << "Sotto i 2 anni";
}

// The table, the age used, L, M and S and the formula with the subject's numbers.
void TestWorking::growthReferenceWorked()
{
    QFETCH(SubjectData, input);
    QFETCH(QString, classCalculation);
    QFETCH(QString, idealCalculation);
    QFETCH(QString, note);
    const DevelopedData data = develop(input, italian());
    const Working working = workingOf(input, data, italian());
    const WorkingStep &weightClass = step(working, "Classe di peso");
    const QString calculation = QString::fromStdString(weightClass.calculation);
    // Only the subject-specific end of the class calculation and the start of the ideal one are
    // pinned, so the wording around them may change.
    QVERIFY2(calculation.endsWith(classCalculation), qPrintable(calculation));
    QVERIFY2(QString::fromStdString(step(working, "Peso ideale").calculation)
                 .startsWith(idealCalculation),
             step(working, "Peso ideale").calculation.c_str());
    QStringList notes;
    for (const std::string &text : weightClass.notes)
        notes << QString::fromStdString(text);
    QVERIFY2(notes.join(' ').contains(note), qPrintable(notes.join('|')));
    // The source must name "OMS" when data.weight.growth is set, and "Child Growth" otherwise.
    QVERIFY(weightClass.source.find(data.weight.growth ? "OMS" : "Child Growth") !=
            std::string::npos);
}

// The program's class and WHO's, with WHO's bounds: the woman whom the program
// calls overweight is of normal weight by WHO's.
void TestWorking::bothAdultClasses()
{
    // 70 / 1.70² = 24.22: overweight by the program's bound of 24, normal by WHO's 25.
    const SubjectData input = subject("1.70", "70", "40", Sex::Femminile);
    const Working working = workingOf(input, develop(input, italian()), italian());
    const WorkingStep &weightClass = step(working, "Classe di peso");
    QCOMPARE(weightClass.result, std::string("in Sovrappeso; OMS: Normopeso"));
    // The formula must list every WHO bound in Italian number format, from "sotto 16" up to "da
    // 40".
    QVERIFY2(weightClass.formula.find(
                 "sotto 16 Sottopeso grave, da 16 Sottopeso moderato, da 17 "
                 "Sottopeso lieve, da 18,5 Normopeso, da 25 Sovrappeso (pre-obesità), "
                 "da 30 Obesità di I grado, da 35 Obesità di II grado, da 40 Obesità di III "
                 "grado") != std::string::npos,
             weightClass.formula.c_str());
    QVERIFY(weightClass.calculation.find("con i limiti dell'OMS 24,22 dà Normopeso") !=
            std::string::npos);
}

// Unlike the other tests' APPLESS main, this one creates a QCoreApplication, with no GUI, before
// running.
QTEST_GUILESS_MAIN(TestWorking)
#include "tst_working.moc"
