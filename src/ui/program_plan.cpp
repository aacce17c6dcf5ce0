// The program's side of the diet plan: the window for the development on
// screen, a kept visit's plan read and logged, the plan kept with its visit,
// and a kept visit's page printed only once its printing is logged.

#include "program.h"
#include "ui/archive/archive_texts.h"
#include "ui/archive/archive_wait.h"
#include "ui/common/messages.h"

namespace {
const QString planTitle = QStringLiteral("Piano alimentare");
} // namespace

frmPiano *Program::planWindow(bool make)
{
    // With make false only an existing window is returned, possibly null; the window and its
    // connections are made once, on the first call with make true.
    if (!m_planWindow && make) {
        m_planWindow = std::make_unique<frmPiano>();
        frmPiano *window = m_planWindow.get();
        // The window's requests to keep a plan, log a print, and keep or remove a practice food
        // are all carried out here against the shared archive.
        QObject::connect(window, &frmPiano::keepWanted, window,
                         [this](const PlanSubject &subject, const assessment::MealPlan &plan) {
                             keepPlan(subject, plan);
                         });
        QObject::connect(window, &frmPiano::printWanted, window,
                         [this](const PlanSubject &subject, const std::function<void()> &print) {
                             logPlanPrinted(subject, print);
                         });
        QObject::connect(window, &frmPiano::practiceFoodEdited, window,
                         [this](const assessment::Food &food) { keepPracticeFood(food); });
        QObject::connect(window, &frmPiano::practiceFoodRemoved, window,
                         [this](const assessment::Food &food) { removePracticeFood(food); });
        // Another workstation's foods as soon as it keeps them.
        QObject::connect(&m_archive, &ArchiveSession::changedElsewhere, window,
                         [this] { readPracticeFoods(); });
    }
    return m_planWindow.get();
}

void Program::showPlanWindow(const assessment::SubjectData &subject, const QDateTime &developedAt,
                             qint64 assessmentId)
{
    // Without a PlanSubject there is no energy requirement to plan from; the message ties that to
    // subjects under one year.
    std::optional<PlanSubject> planned = planSubjectOf(subject, developedAt);
    if (!planned) {
        showInformation(mainWindow(), planTitle,
                        QStringLiteral("Il piano alimentare parte dal fabbisogno energetico "
                                       "sviluppato: per chi ha meno di un anno non c'è."));
        return;
    }
    // An id of 0 is treated below as a visit not yet kept in the archive.
    planned->assessmentId = assessmentId;
    frmPiano *window = planWindow(true);
    const std::optional<PlanSubject> &held = window->subject();
    // Same subject means same name and visit time; the ids are not compared, so a plan begun
    // before its visit was kept is still the same plan.
    const bool same = held && held->name == planned->name && held->visitAt == planned->visitAt;
    if (same) {
        // If the visit has since been kept, the open plan takes its id instead of being opened
        // again.
        if (assessmentId != 0 && held->assessmentId == 0)
            window->keptWith(assessmentId);
    } else {
        // Confirmation is asked only when the window holds a subject whose plan has rows;
        // declining leaves the window untouched.
        if (held && !window->plan().rows.empty() &&
            !confirmed(window, planTitle,
                       QStringLiteral("Il piano di %1 non è stato salvato e andrà perso. "
                                      "Iniziare il piano di %2?")
                           .arg(held->name, planned->name),
                       QStringLiteral("Inizia")))
            return;
        // openPlan shows the window itself, hence the return.
        openPlan(*planned);
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void Program::readPracticeFoods()
{
    frmPiano *window = planWindow(false);
    // With no plan window there is nothing to refresh, and none is created here.
    if (!window)
        return;
    m_keeper.openArchive(window, [this](ArchiveState state) {
        // Foods are read only in the Ready or ReadOnlyNewer state; any other state leaves the
        // window's list as it is.
        if (state != ArchiveState::Ready && state != ArchiveState::ReadOnlyNewer)
            return;
        m_archive.request(
            m_planWindow.get(), [](Archive &archive) { return archive.practiceFoods(); },
            [this](const Archive::Reading<assessment::Food> &own) {
                // A failed read, or a window gone meanwhile, changes nothing; otherwise the
                // window's list is replaced by the listed foods followed by the practice's own.
                if (own.failed || !m_planWindow)
                    return;
                std::vector<assessment::Food> foods = assessment::listedFoods();
                foods.insert(foods.end(), own.begin(), own.end());
                m_planWindow->setFoods(std::move(foods));
            });
    });
}

void Program::keepPracticeFood(const assessment::Food &food)
{
    frmPiano *window = planWindow(false);
    const QString title = food.isPracticeOwn() ? QStringLiteral("Modifica alimento")
                                               : QStringLiteral("Nuovo alimento");
    // Captured by value, the food included, because the callbacks run after this call has
    // returned.
    m_keeper.openArchive(window, [=](ArchiveState state) {
        // Practice foods live in the archive, so with no archive the user is told to keep an
        // assessment first and nothing is written.
        if (state == ArchiveState::Absent) {
            showInformation(window, title,
                            QStringLiteral("Gli alimenti dello studio si conservano "
                                           "nell'archivio, che non c'è ancora: salvare prima "
                                           "una valutazione."));
            return;
        }
        askArchive(
            window, title, m_archive,
            [food](Archive &archive) {
                assessment::Food kept = food;
                return archive.keepPracticeFood(kept);
            },
            [=](WriteOutcome outcome) {
                // Namesake and Stale get their own warnings, other failures the general notice.
                if (outcome == WriteOutcome::Namesake)
                    showWarning(window, title,
                                QStringLiteral("Un alimento dello studio si chiama già \"%1\": "
                                               "non è stato salvato.")
                                    .arg(QString::fromStdString(food.name)));
                else if (outcome == WriteOutcome::Stale)
                    showWarning(window, title,
                                QStringLiteral("Nel frattempo l'alimento è stato eliminato da "
                                               "un'altra postazione: non è stato salvato."));
                else if (outcome != WriteOutcome::Done)
                    showNotice(window, title, failureNotice(outcome, m_archive.place().filePath));
                // The list is read again after any outcome, so the window matches what the archive
                // holds.
                readPracticeFoods();
            });
    });
}

void Program::removePracticeFood(const assessment::Food &food)
{
    frmPiano *window = planWindow(false);
    const QString title = QStringLiteral("Elimina alimento");
    askArchive(
        window, title, m_archive,
        [id = food.practiceId](Archive &archive) { return archive.removePracticeFood(id); },
        [=](WriteOutcome outcome) {
            // Stale, a food already gone, is not reported; the list is read again either way.
            if (outcome != WriteOutcome::Done && outcome != WriteOutcome::Stale)
                showNotice(window, title, failureNotice(outcome, m_archive.place().filePath));
            readPracticeFoods();
        });
}

void Program::openPlan(const PlanSubject &subject)
{
    // Shared by both paths below: makes the window if needed, opens the plan, kept or none,
    // reloads the practice foods and brings the window forward.
    const auto show = [this, subject](const std::optional<assessment::MealPlan> &kept) {
        frmPiano *window = planWindow(true);
        window->openPlan(subject, kept);
        readPracticeFoods();
        window->show();
        window->raise();
        window->activateWindow();
    };
    // A visit not kept has no plan in the archive, so the window opens with none at once.
    if (subject.assessmentId == 0) {
        show(std::nullopt);
        return;
    }
    // A kept visit's plan, read and logged as looked at, once the archive is open.
    m_keeper.openArchive(mainWindow(), [this, show, id = subject.assessmentId](ArchiveState) {
        // The archive state passed in is not looked at; if planOf fails, that failure is what gets
        // reported.
        askArchive(
            mainWindow(), planTitle, m_archive,
            [id](Archive &archive) { return archive.planOf(id, Access::PlanViewed); },
            [this, show](const Archive::KeptPlan &kept) {
                // A failed read is reported as Unlogged when the viewing could not be logged, else
                // as Offline, and the window is not opened.
                if (kept.failed) {
                    showNotice(mainWindow(), planTitle,
                               failureNotice(kept.unlogged ? WriteOutcome::Unlogged
                                                           : WriteOutcome::Offline,
                                             m_archive.place().filePath));
                    return;
                }
                show(kept.plan);
            });
    });
}

void Program::keepPlan(const PlanSubject &subject, const assessment::MealPlan &plan)
{
    frmPiano *window = planWindow(false);
    KeptAssessment visit;
    visit.id = subject.assessmentId;
    if (visit.id == 0) {
        // The visit is kept first: it must still be the one on screen.
        const std::optional<KeptAssessment> &development = mainWindow()->development();
        // The development on screen must exist and carry the plan's visit time; otherwise nothing
        // is kept and the user is told to develop and keep it again.
        if (!development || development->takenAt != subject.visitAt) {
            showWarning(window, planTitle,
                        QStringLiteral("Lo sviluppo di %1 non è più nella finestra principale: "
                                       "svilupparlo di nuovo e salvarlo nell'archivio, poi "
                                       "salvare il piano.")
                            .arg(subject.name));
            return;
        }
        // The main window's development, id 0 included, is what the keeper stores with the plan.
        visit = *development;
    }
    Form1 *form = mainWindow();
    m_keeper.keepPlan(window, subject.name, visit, plan,
                      [this, form, visitAt = subject.visitAt](qint64 assessmentId, bool kept) {
                          // The main window always learns the id the visit got; the plan window
                          // does only when kept is true and it still exists.
                          form->keptAs(assessmentId, visitAt);
                          if (kept && m_planWindow)
                              m_planWindow->keptWith(assessmentId);
                      });
}

void Program::logPlanPrinted(const PlanSubject &subject, const std::function<void()> &print)
{
    frmPiano *window = planWindow(false);
    askArchive(
        window, planTitle, m_archive,
        [id = subject.assessmentId](Archive &archive) {
            // The print is logged against the visit's assessment id before anything reaches the
            // page.
            return archive.logVisitAccess(Access::PlanPrinted, id);
        },
        [this, window, print, name = subject.name](WriteOutcome outcome) {
            // Only a Done write runs print; a Stale visit gets a warning, any other outcome a
            // notice, and nothing is printed.
            if (outcome == WriteOutcome::Done)
                print();
            else if (outcome == WriteOutcome::Stale)
                showWarning(window, planTitle,
                            QStringLiteral("Nel frattempo la visita di %1 è stata eliminata "
                                           "dall'archivio: il piano non è stato stampato.")
                                .arg(name));
            else
                showNotice(window, planTitle, failureNotice(outcome, m_archive.place().filePath));
        });
}
