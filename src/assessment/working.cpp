/*
 * Builds the step-by-step working behind each figure of a completed development, in Italian and in
 * the user's separators. workingOf wraps the subject, the developed data and the separators in a
 * Writer for one call to working(). That call assembles the steps in a fixed order: ideal weight,
 * index, class, basal metabolism, activity factor, daily energy, the three nutrient shares, the
 * plan's steps when there is a daily requirement, and then the circumferences. Each step carries a
 * title, the shown result, a formula, a calculation with the subject's numbers, a source and
 * notes.
 */
#include "working.h"

#include "plan_working.h"

#include <cmath>

namespace assessment {
namespace {

// The figure texts begin with a blank where the window aligns them.
std::string trimmed(const std::string &text)
{
    // Only leading blanks are removed; a text of blanks alone gives an empty string.
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

const char *sexPlural(Sex sex)
{
    return sex == Sex::Maschile ? "Maschi" : "Femmine";
}

// "30-59 anni", "meno di 3 anni", "75 anni e oltre".
std::string ageBand(double fromAge, double toAge)
{
    // Ages are cut to whole years and the upper end is exclusive. A band from 30 to 60 reads
    // "30-59 anni", a band with an infinite start up to 3 reads "meno di 3 anni", and a band from
    // 75 with an infinite end reads "75 anni e oltre".
    const auto whole = [](double age) { return std::to_string(static_cast<int>(age)); };
    if (std::isinf(fromAge))
        return "meno di " + whole(toAge) + " anni";
    if (std::isinf(toAge))
        return whole(fromAge) + " anni e oltre";
    return whole(fromAge) + "-" + whole(toAge - 1) + " anni";
}

const char *const larn = "LARN - Livelli di Assunzione di Riferimento di Nutrienti ed energia per "
                         "la popolazione italiana, SINU (Società Italiana di Nutrizione Umana).";
const char *const larn2014Children =
    "LARN, IV revisione, SINU 2014: fabbisogno energetico da 1 a 9 anni come metabolismo basale "
    "per un fattore che comprende la crescita, al 25°, 50° e 75° centile del fabbisogno.";
const char *const waistToHeight = "Ashwell e Gibson, rapporto vita/altezza (BMJ Open 2016); NICE, "
                                  "Obesity: identification, assessment and management (2022): "
                                  "vita sotto la metà dell'altezza dai 6 anni in su.";
const char *const faoWho = "FAO/OMS/ONU, Energy and protein requirements, Technical Report "
                           "Series 724, Ginevra 1985: le equazioni del metabolismo basale per "
                           "fascia d'età.";
const char *const whoClasses = "Organizzazione Mondiale della Sanità, Obesity: preventing and "
                               "managing the global epidemic, Technical Report Series 894, "
                               "Ginevra 2000: le classi dell'indice di massa corporea.";
const char *const who2006 = "OMS, WHO Child Growth Standards (2006): indice di massa corporea per "
                            "età da 0 a 5 anni; L, M e S dalle tabelle dell'OMS (pacchetto anthro, "
                            "GPL 3 o successiva).";
const char *const who2007 = "OMS, WHO Growth Reference 5-19 anni (2007): indice di massa corporea "
                            "per età; L, M e S dalle tabelle dell'OMS (pacchetto anthroplus, GPL 3 "
                            "o successiva).";
const char *const consensus = "SIEDP e SIP, consenso sull'obesità in età evolutiva (2018): curve "
                              "OMS 2006 da 2 a 5 anni e OMS 2007 da 5 a 18, limiti di classe in "
                              "punteggio z.";

const char *referenceSource(GrowthReference reference)
{
    // The 2006 source for the 2006 reference, the 2007 source for any other.
    return reference == GrowthReference::Who2006 ? who2006 : who2007;
}
const char *const lorentz = "Formula di Lorentz per il peso ideale.";
const char *const atwater = "Fattori di Atwater: 4 Kcal per grammo di protidi e di glucidi, 9 "
                            "Kcal per grammo di lipidi.";

class Writer
{
public:
    // Holds references to its arguments, so it may live only as long as they do.
    Writer(const SubjectData &subject, const DevelopedData &data, const Separators &separators)
        : m_subject(subject), m_data(data), m_separators(separators)
    {
    }

    Working working() const
    {
        Working working;
        // These six steps are always present; each one handles its own missing cases, such as ages
        // below 1 or 2 years.
        working.steps = {idealWeight(),     bodyMassIndex(),  weightClass(),
                         basalMetabolism(), activityFactor(), dailyEnergy()};
        // Three nutrient steps follow, in the order protidi, lipidi, glucidi, whether or not there
        // is a split.
        for (const Share &share : shares())
            working.steps.push_back(nutrient(share));
        // The plan's working needs the daily requirement, so when there is none it adds no steps.
        if (const auto &energy = m_data.energy.dailyEnergyKcal)
            for (WorkingStep &step :
                 planWorking(sex(), age(), height(), weight(), *energy, m_separators))
                working.steps.push_back(std::move(step));
        // An adult gets one step for each ideal circumference. Each rule is given three times: as
        // words for the formula, as an operation for the calculation and as a lambda for the
        // number. A subject without ideal circumferences gets one step instead.
        if (const auto &ideal = m_data.circumferences->ideal) {
            working.steps.push_back(circumference("Fianchi ideali", ideal->hipsText,
                                                  "altezza in cm ÷ 2 + 6", " ÷ 2 + 6",
                                                  [](double h) { return h / 2 + 6; }));
            working.steps.push_back(circumference("Vita ideale", ideal->waistText,
                                                  "altezza in cm ÷ 2 − 15", " ÷ 2 − 15",
                                                  [](double h) { return h / 2 - 15; }));
            working.steps.push_back(circumference("Cosce ideali", ideal->thighsText,
                                                  "altezza in cm ÷ 3", " ÷ 3",
                                                  [](double h) { return h / 3; }));
        } else {
            working.steps.push_back(growingCircumferences());
        }
        // The same twelve references are listed for every subject, whichever steps used them.
        working.references = {larn,          larn2014Children, faoWho,          whoClasses,
                              who2006,       who2007,          consensus,       lorentz,
                              waistToHeight, atwater,          larn2014Intakes, usdaSr28};
        return working;
    }

private:
    // One macronutrient's row: its caption, the split part it reads, its share of the requirement
    // in percent and its kcal per gram.
    struct Share
    {
        const char *name;
        // Refers into the developed data's split, or to a static empty share when there is none,
        // so it stays valid for the Writer's life.
        const NutrientShare &share;
        int percent;
        int kcalPerGram;
    };

    std::string number(double value) const { return localNumberText(value, m_separators); }
    std::string twoDecimals(double value) const { return standardFormat(value, m_separators); }
    // Metres times 100, passed through toSignificant15 before it is used in the texts and in the
    // circumference rules.
    double heightCm() const { return toSignificant15(height() * 100); }
    // Height and weight are read again from the typed text, with a decimal point, so the
    // calculation shows the numbers the user entered.
    double height() const { return readNumber(withDecimalPoint(m_subject.heightText)); }
    double weight() const { return readNumber(withDecimalPoint(m_subject.weightText)); }
    double age() const { return m_subject.ageYears(); }
    std::string years() const { return number(age()) + (age() == 1 ? " anno" : " anni"); }
    Sex sex() const { return *m_subject.sex; }

    // "Femmine, 78 mesi (OMS 2007): L -0,7387, M 15,2641, S 0,0839"
    std::string growthRow(const GrowthPlacement &growth) const
    {
        // The 2006 table is by day, so its row shows tableAge in days; the 2007 row shows the age
        // in months.
        const std::string age = growth.reference == GrowthReference::Who2006
                                    ? std::to_string(growth.tableAge) + " giorni"
                                    : std::to_string(growth.ageMonths) + " mesi";
        return std::string(sexPlural(sex())) + ", " + age + " (" +
               growthReferenceName(growth.reference) + "): L " + number(growth.lms.l) + ", M " +
               number(growth.lms.m) + ", S " + number(growth.lms.s);
    }

    std::string middleOfYearNote(const GrowthPlacement &growth) const
    {
        // Spells out how a whole-year age becomes the month used on the curve, and for the 2006
        // table the day as well.
        std::string note = "L'età è in anni interi: il programma usa la metà dell'anno, " +
                           number(std::floor(age())) +
                           " anni e 6 mesi = " + std::to_string(growth.ageMonths) + " mesi";
        if (growth.reference == GrowthReference::Who2006)
            note += " = " + std::to_string(growth.tableAge) + " giorni (la tabella è per giorno)";
        return note + ".";
    }

    // Shared by the ideal weight step and the class step below 2 years.
    const char *const belowTwoNote =
        "Sotto i 2 anni un'età in anni interi non colloca il bambino sulle curve di crescita, "
        "che in quei mesi cambiano in fretta: il programma non dà né classe né peso ideale. Il "
        "pediatra usa le curve OMS 2006 con l'età in mesi.";

    WorkingStep idealWeight() const
    {
        // Three cases: a growth placement gives the median's weight, a growing subject without one
        // gets none, and an adult gets Lorentz.
        if (const auto &growth = m_data.weight.growth) {
            return {"Peso ideale",
                    trimmed(m_data.weight.idealWeightText),
                    "M × altezza in metri × altezza in metri, a due decimali: il peso a cui "
                    "l'indice sarebbe la mediana (M) della curva per sesso ed età",
                    growthRow(*growth) + "; " + number(growth->lms.m) + " × " + number(height()) +
                        " × " + number(height()) + " = " + number(*m_data.weight.idealWeightKg) +
                        " Kg",
                    referenceSource(growth->reference),
                    {"Per un soggetto in crescita la formula di Lorentz, pensata per l'adulto, "
                     "non vale.",
                     buildNote()}};
        }
        if (age() < adultFromAge)
            return {"Peso ideale",
                    m_data.weight.idealWeightText,
                    "nessuna sotto i 2 anni",
                    "nessun peso ideale a " + years(),
                    who2006,
                    {belowTwoNote}};
        const std::string divisor = sex() == Sex::Maschile ? "4" : "2";
        const std::string cm = number(heightCm());
        // Recomputed from the typed height, so the calculation shows Lorentz's value even when it
        // is 0 or less and the shown figure is empty.
        const double lorentzKg = assessment::idealWeightKg(sex(), height());
        WorkingStep step{"Peso ideale",
                         trimmed(m_data.weight.idealWeightText),
                         "(altezza in cm − 100) − (altezza in cm − 150) ÷ " + divisor + " per " +
                             (sex() == Sex::Maschile ? "i maschi (÷ 2 per le femmine)"
                                                     : "le femmine (÷ 4 per i maschi)"),
                         "(" + cm + " − 100) − (" + cm + " − 150) ÷ " + divisor + " = " +
                             number(lorentzKg) + " Kg",
                         lorentz,
                         {buildNote()}};
        // An empty ideal weight here means that Lorentz gave 0 kg or less. The explanation goes
        // first in the notes, before the build note.
        if (!m_data.weight.idealWeightKg) {
            step.calculation += ": non definito";
            step.notes.insert(step.notes.begin(),
                              "A questa altezza la formula dà 0 Kg o meno, un peso che nessun "
                              "corpo ha: il programma non mostra un peso ideale.");
        }
        return step;
    }

    std::string buildNote() const
    {
        // Dereferences the constitution, so every step that adds this note needs a subject that
        // has one.
        return std::string("La formula non tiene conto della costituzione corporea: con "
                           "costituzione ") +
               captionOf(*m_subject.constitution) +
               ", come con le altre, il peso ideale è lo stesso.";
    }

    WorkingStep bodyMassIndex() const
    {
        // The calculation ends with the shown index text and does not repeat the division's own
        // result.
        return {"Indice di massa corporea",
                m_data.weight.bodyMassIndexText,
                "peso in Kg ÷ (altezza in metri × altezza in metri), a due decimali",
                number(weight()) + " ÷ (" + number(height()) + " × " + number(height()) +
                    ") = " + m_data.weight.bodyMassIndexText,
                "Indice di Quetelet, adottato dall'Organizzazione Mondiale della Sanità.",
                {}};
    }

    WorkingStep growthClass(const GrowthPlacement &growth) const
    {
        const GrowthBounds bounds = growthBoundsOf(growth.reference);
        // Every z limit is written with zScoreText, so positive limits carry a plus sign, as on
        // screen.
        const auto z = [&](double value) { return zScoreText(value, m_separators); };
        std::string formula =
            "punteggio z = ((IMC ÷ M) elevato a L − 1) ÷ (L × S), con l'IMC non arrotondato; "
            "oltre ±3 misurato "
            "sull'ampiezza dell'ultima deviazione standard; centile = distribuzione normale "
            "in z. Limiti del consenso: sotto " +
            z(bounds.sottopesoBelow) + " Sottopeso, fino a " + z(bounds.normopesoUpTo) +
            " Normopeso, oltre " + z(bounds.normopesoUpTo) + " Sovrappeso, oltre " +
            z(bounds.sovrappesoUpTo) + " Obeso";
        // Only a reference whose bounds have a risk limit adds the risk clause.
        if (bounds.riskAbove)
            formula += "; oltre " + z(*bounds.riskAbove) + " a rischio di sovrappeso";
        const Lms &lms = growth.lms;
        // The index in the calculation is rounded to four decimals because z is computed from the
        // unrounded index: 17.23456 shows as 17,2346 beside the two-decimal shown index.
        WorkingStep step{
            "Classe di peso",
            m_data.weight.weightClassText,
            formula,
            m_data.weight.bodyMassIndexText + " per " + growthRow(growth) + ": z = ((" +
                number(std::round(m_data.weight.bodyMassIndex * 1e4) / 1e4) + " ÷ " +
                number(lms.m) + ")^" + number(lms.l) + " − 1) ÷ (" + number(lms.l) + " × " +
                number(lms.s) + ") = " + z(growth.z) + ", " +
                centileText(growth.centile, m_separators) + ": " + m_data.weight.weightClassText,
            std::string(referenceSource(growth.reference)) + " " + consensus,
            {"Fino ai 17 anni la classe viene dalle curve di crescita dell'OMS per "
             "sesso ed età, non dai limiti dell'adulto.",
             middleOfYearNote(growth)}};
        // Dereferences riskAbove, so an at-risk placement must come from bounds that have a risk
        // limit.
        if (growth.atRiskOfOverweight)
            step.notes.push_back("Tra i 2 e i 4 anni, oltre " + z(*bounds.riskAbove) +
                                 " e fino a " + z(bounds.normopesoUpTo) +
                                 ", il bambino è in Normopeso ma a rischio di sovrappeso.");
        // Beyond ±3 the z is measured on the width of the last standard deviation, which this note
        // explains.
        if (std::abs(growth.z) > 3)
            step.notes.push_back("Oltre ±3 l'OMS misura la distanza con l'ampiezza dell'ultima "
                                 "deviazione standard, perché la coda della curva si allunga.");
        return step;
    }

    WorkingStep weightClass() const
    {
        // A growth placement comes first. Without one, an empty class means the subject is too
        // young for a class; otherwise the adult bounds apply.
        if (m_data.weight.growth)
            return growthClass(*m_data.weight.growth);
        if (!m_data.weight.weightClass)
            return {"Classe di peso",
                    m_data.weight.weightClassText,
                    "nessuna classe sotto i 2 anni",
                    m_data.weight.bodyMassIndexText + " a " + years() + ": nessuna classe",
                    who2006,
                    {belowTwoNote}};
        const ClassBounds bounds = classBoundsOf(sex());
        const std::string lower = number(bounds.normopeso), middle = number(bounds.sovrappeso),
                          upper = number(bounds.obeso);
        const std::string &shown = m_data.weight.bodyMassIndexText;
        std::string where;
        // Places the shown index against the bounds as weightClassOf tests them, lower bound
        // included: a male at 27.3 falls between 25 and 30.
        switch (*m_data.weight.weightClass) {
        case WeightClass::Sottopeso:
            where = shown + " è sotto " + lower;
            break;
        case WeightClass::Normopeso:
            where = shown + " è tra " + lower + " e " + middle;
            break;
        case WeightClass::Sovrappeso:
            where = shown + " è tra " + middle + " e " + upper;
            break;
        case WeightClass::Obeso:
            where = shown + " è " + upper + " o più";
            break;
        }
        // The result shows both the program's class and the WHO class because their bounds differ:
        // a female at 24.5 is Sovrappeso by the program but Normopeso by WHO.
        WorkingStep step{"Classe di peso",
                         m_data.weight.weightClassText + "; OMS: " + m_data.weight.whoClassText,
                         std::string("limiti del programma per ") +
                             (sex() == Sex::Maschile ? "i maschi" : "le femmine") + ": sotto " +
                             lower + " Sottopeso, da " + lower + " Normopeso, da " + middle +
                             " Sovrappeso, da " + upper +
                             " Obeso. Classi dell'OMS, per entrambi "
                             "i sessi: " +
                             whoBounds(),
                         where + ": " + m_data.weight.weightClassText + "; con i limiti dell'OMS " +
                             shown + " dà " + m_data.weight.whoClassText,
                         whoClasses,
                         {"I limiti del programma e quelli dell'OMS non coincidono: la pratica "
                          "italiana usa le classi dell'OMS, che il programma mostra sotto la "
                          "classe."}};
        return step;
    }

    // "sotto 16 Sottopeso grave, da 16 ..., da 40 Obesità di III grado"
    std::string whoBounds() const
    {
        std::string bounds;
        // The first class begins at 0, so it is written as "sotto" the next class's start. next is
        // read only then; each later class is written from its own start.
        for (int i = 0; i <= static_cast<int>(WhoAdultClass::ObeseIII); ++i) {
            const auto whoClass = static_cast<WhoAdultClass>(i);
            const auto next = static_cast<WhoAdultClass>(i + 1);
            if (i == 0)
                bounds = "sotto " + number(whoAdultClassFrom(next));
            else
                bounds += ", da " + number(whoAdultClassFrom(whoClass));
            bounds += " " + whoAdultClassText(whoClass);
        }
        return bounds;
    }

    WorkingStep basalMetabolism() const
    {
        // The equation is chosen by sex and age, and its band's ages head the calculation.
        const MetabolismEquation equation = metabolismEquationOf(sex(), age());
        // A negative intercept is written as the subtraction of its magnitude: −30 gives " − 30".
        const std::string intercept = equation.intercept < 0 ? " − " + number(-equation.intercept)
                                                             : " + " + number(equation.intercept);
        return {"Metabolismo basale",
                trimmed(m_data.energy.basalMetabolismText),
                "pendenza × peso in Kg + intercetta, dall'equazione per sesso e fascia d'età",
                std::string(sexPlural(sex())) + ", " + ageBand(equation.fromAge, equation.toAge) +
                    ": " + number(equation.slope) + " × " + number(weight()) + intercept + " = " +
                    number(m_data.energy.basalMetabolismKcal) + " Kcal/giorno",
                std::string(larn) + " " + faoWho,
                {}};
    }

    WorkingStep activityFactor() const
    {
        const std::optional<ActivityCell> cell =
            activityCellOf(sex(), age(), *m_subject.activityLevel);
        WorkingStep step{"Livello di attività fisica (LAF)",
                         m_data.energy.activityFactorText,
                         "dalla tabella dei livelli di attività fisica, per sesso, fascia d'età "
                         "e attività",
                         "",
                         larn,
                         {}};
        // With no cell the step is rewritten to say that there is no factor, and it returns early.
        if (!cell) {
            step.result = "nessuno";
            step.calculation = "nessun fattore sotto 1 anno: " + years();
            step.notes.push_back(belowOneNote);
            return step;
        }
        step.calculation = std::string(sexPlural(sex())) + ", " +
                           ageBand(cell->fromAge, cell->toAge) + ", attività " +
                           captionOf(*m_subject.activityLevel) + ": " + number(cell->factor);
        // A factor that includes growth comes from the LARN 2014 children's table. The formula and
        // the source are replaced, and the factors for ages 1 and 3 are listed.
        if (cell->includesGrowth) {
            step.formula = "fattore dei LARN 2014 per l'età evolutiva, uguale per i due sessi: "
                           "da 1 a 2 anni " +
                           factors(1) + ", da 3 a 9 anni " + factors(3) +
                           " per attività Leggera, Moderata e Pesante";
            step.source = larn2014Children;
            step.notes.push_back("Il fattore comprende l'energia della crescita: è il rapporto "
                                 "tra il fabbisogno (25°, 50° e 75° centile) e il metabolismo "
                                 "basale.");
        }
        // Notes add up: a cell may both include growth and be the same for every level.
        if (cell->sameForEveryLevel)
            step.notes.push_back(
                "In questa fascia d'età la tabella dà lo stesso fattore per ogni attività.");
        return step;
    }

    // "1,35 / 1,4 / 1,44"
    std::string factors(double ageYears) const
    {
        std::string text;
        // Dereferences each cell, so activityCellOf must have a cell for this age at every level.
        for (const ActivityLevel level :
             {ActivityLevel::Leggera, ActivityLevel::Moderata, ActivityLevel::Pesante})
            text += (text.empty() ? "" : " / ") +
                    number(activityCellOf(sex(), ageYears, level)->factor);
        return text;
    }

    // Shared by the activity factor step and the daily energy step.
    const char *const belowOneNote =
        "Sotto 1 anno l'età in anni interi non colloca il lattante: il fabbisogno si stima per "
        "Kg di peso e mese di vita, che il programma non chiede. Nessun fattore, fabbisogno o "
        "ripartizione.";

    WorkingStep dailyEnergy() const
    {
        const EnergyAssessment &energy = m_data.energy;
        // Without a daily requirement the step says so and repeats the below-one note.
        if (!energy.dailyEnergyKcal)
            return {"Fabbisogno energetico giornaliero",
                    energy.dailyEnergyText,
                    "LAF × metabolismo basale, arrotondato ai centesimi",
                    "senza LAF sotto 1 anno: non definito",
                    larn,
                    {belowOneNote}};
        return {"Fabbisogno energetico giornaliero",
                trimmed(energy.dailyEnergyText),
                "LAF × metabolismo basale, arrotondato ai centesimi",
                number(*energy.activityFactor) + " × " + number(energy.basalMetabolismKcal) +
                    " = " + number(*energy.dailyEnergyKcal) + " Kcal/giorno",
                energy.activityFactor && age() < 10 ? larn2014Children : larn,
                {}};
    }

    std::vector<Share> shares() const
    {
        // A static empty share gives Share's reference something to bind to when there is no
        // split; nutrient never reads it then.
        static const NutrientShare none;
        const auto &split = m_data.split;
        // 10, 25 and 65 percent add up to 100; protidi and glucidi take 4 kcal per gram, lipidi 9.
        return {{"Protidi", split ? split->protidi : none, 10, 4},
                {"Lipidi", split ? split->lipidi : none, 25, 9},
                {"Glucidi", split ? split->glucidi : none, 65, 4}};
    }

    WorkingStep nutrient(const Share &share) const
    {
        // Without a split each nutrient still gets a step naming its percentage.
        if (!m_data.split)
            return {share.name,
                    "nessuna ripartizione",
                    std::to_string(share.percent) + "% del fabbisogno",
                    "senza fabbisogno sotto 1 anno: nessuna ripartizione",
                    atwater,
                    {}};
        const std::string percent = std::to_string(share.percent);
        const std::string perGram = std::to_string(share.kcalPerGram);
        // Worked as kcal = requirement × percent ÷ 100 and grams = kcal ÷ kcal per gram: a
        // requirement of 2000 kcal gives lipidi 500 kcal, and 500 ÷ 9 = 55,56 g.
        return {share.name,
                share.share.kcalText + " Kcal, " + trimmed(share.share.gramsText),
                percent + "% del fabbisogno; grammi = Kcal ÷ " + perGram + " Kcal per grammo",
                m_data.split->dailyEnergyText + " × " + percent + "/100 = " + share.share.kcalText +
                    " Kcal; " + share.share.kcalText + " ÷ " + perGram + " = " +
                    twoDecimals(share.share.grams) + " g",
                atwater,
                {"Le quote del 10, 25 e 65% sono quelle del programma; i LARN indicano per "
                 "l'adulto lipidi tra il 20 e il 35% e glucidi tra il 45 e il 60% "
                 "dell'energia."}};
    }

    WorkingStep growingCircumferences() const
    {
        // Dereferences the circumferences, so the development must have them for this step.
        const ShownCircumferences &shown = *m_data.circumferences;
        WorkingStep step{"Circonferenze ideali",
                         "solo dai 18 anni",
                         "le regole del programma valgono per l'adulto",
                         "a " + years() + " nessuna circonferenza ideale",
                         "Regola pratica del programma, senza una tabella di riferimento.",
                         {"Le regole dell'adulto darebbero a un bambino le misure di un adulto "
                          "della stessa altezza."}};
        // With a waist bound the result becomes that bound's text and the calculation halves the
        // height: 120 cm gives a waist below 60 cm.
        if (shown.waistBoundCm) {
            step.result = shown.waistText;
            step.formula += "; dai 6 anni la vita resta sotto la metà dell'altezza (rapporto "
                            "vita/altezza sotto " +
                            number(0.5) + ")";
            step.calculation += "; vita sotto " + number(heightCm()) +
                                " ÷ 2 = " + number(*shown.waistBoundCm) + " cm";
            step.source = waistToHeight;
        }
        return step;
    }

    template <typename Rule>
    WorkingStep circumference(const char *figure, const std::string &shown, const char *words,
                              const char *operation, Rule rule) const
    {
        // The rule works on the height in cm. The calculation shows the rule's result to cents and
        // then the shown figure, which the formula says is rounded down to the centimetre: 170 ÷ 3
        // = 56,67, then 56.
        const double exact = rule(heightCm());
        return {figure,
                trimmed(shown),
                std::string(words) + ", arrotondato al centimetro per difetto",
                number(heightCm()) + operation + " = " + number(roundedToCents(exact)) + " → " +
                    trimmed(shown),
                "Regola pratica del programma, senza una tabella di riferimento.",
                {}};
    }

    // References only: the subject, the developed data and the separators must outlive the Writer.
    const SubjectData &m_subject;
    const DevelopedData &m_data;
    const Separators &m_separators;
};

} // namespace

Working workingOf(const SubjectData &subject, const DevelopedData &data,
                  const Separators &separators)
{
    // The Writer is a temporary that ends with this statement, after working() has built the
    // result.
    return Writer(subject, data, separators).working();
}

} // namespace assessment
