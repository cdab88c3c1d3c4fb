/*
 * Runs the page navigation of a wizard dialog and leaves the content to derived classes through
 * virtual hooks. Buttons call Next, Previous and Cancel; the first two skip disabled pages and
 * hand the target to ChangePage, which surrounds the switch with the hooks. Step and StepCount are
 * counted afresh from the pages' enabled state, so the caption, the button texts and the decision
 * to finish share one source. Showing the dialog restarts it on the first page.
 */
#include "connections/frames/TWizardForm.h"

#include "connections/ConnectionTexts.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QPushButton *NewButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit box
    // would then press one of them.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TWizardForm::TWizardForm(QWidget *parent)
    : QDialog(parent)
    , m_info(new QLabel(this))
    , m_pages(new QStackedWidget(this))
    , m_startPage(new QWidget(m_pages))
    , m_previous(NewButton(this, "btnPrevious"))
    , m_next(NewButton(this, "btnNext"))
    , m_cancel(NewButton(this, "btnCancel"))
{
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto *infoPanel = new QFrame(this);
    infoPanel->setObjectName(QStringLiteral("Panel1"));
    infoPanel->setAutoFillBackground(true);
    infoPanel->setBackgroundRole(QPalette::ToolTipBase);
    infoPanel->setForegroundRole(QPalette::ToolTipText);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    m_info->setForegroundRole(QPalette::ToolTipText);
    auto *infoLayout = new QHBoxLayout(infoPanel);
    infoLayout->addWidget(m_info);

    m_pages->setObjectName(QStringLiteral("Pages1"));
    m_startPage->setObjectName(QStringLiteral("tabStartPage"));
    m_pages->addWidget(m_startPage);

    auto *buttonPanel = new QWidget(this);
    buttonPanel->setObjectName(QStringLiteral("Panel2"));
    auto *bevel = new QFrame(buttonPanel);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addWidget(m_cancel);
    auto *bottom = new QVBoxLayout(buttonPanel);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(bevel);
    bottom->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(infoPanel);
    layout->addWidget(m_pages, 1);
    layout->addWidget(buttonPanel);

    m_previous->setText(QStringLiteral("< ") + ConnectionTexts::WizardPrevious);
    m_next->setText(ConnectionTexts::WizardNext + QStringLiteral(" >"));
    m_cancel->setText(ConnectionTexts::WizardCancel);
    connect(m_previous, &QPushButton::clicked, this, &TWizardForm::Previous);
    connect(m_next, &QPushButton::clicked, this, &TWizardForm::Next);
    connect(m_cancel, &QPushButton::clicked, this, &TWizardForm::Cancel);
}

QWidget *TWizardForm::AddPage(const QString &Name)
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(Name);
    m_pages->addWidget(page);
    return page;
}

QString TWizardForm::Info() const
{
    return m_info->text();
}

void TWizardForm::SetInfo(const QString &Text)
{
    m_info->setText(Text);
}

// Visibility cannot serve as the test, because a stacked widget hides all pages but the current
// one.
bool TWizardForm::PageTakesPart(int Index) const
{
    return !m_pages->widget(Index)->testAttribute(Qt::WA_Disabled);
}

// With three pages, the second disabled and the third shown, this gives 1 + 0 + 1 = 2, and
// StepCount gives 2 as well.
int TWizardForm::Step() const
{
    int step = 0;
    for (int i = 0; i <= m_pages->currentIndex(); ++i)
        step += PageTakesPart(i) ? 1 : 0;
    return step;
}

int TWizardForm::StepCount() const
{
    int count = 0;
    for (int i = 0; i < m_pages->count(); ++i)
        count += PageTakesPart(i) ? 1 : 0;
    return count;
}

void TWizardForm::UpdateCaption()
{
    // Built from the kept FCaption and not from windowTitle(), which would gain another step count
    // on each page change.
    setWindowTitle(FCaption + QStringLiteral(" (") + ConnectionTexts::WizardStep + u' ' + QString::number(Step())
                   + u' ' + ConnectionTexts::WizardOf + u' ' + QString::number(StepCount()) + u')');
}

void TWizardForm::UpdateButtons()
{
    m_previous->setEnabled(Step() > 1);
    // The same comparison makes Next call Finish, so the text on the button matches what a click
    // does.
    m_next->setText(Step() < StepCount() ? ConnectionTexts::WizardNext + QStringLiteral(" >")
                                         : ConnectionTexts::WizardFinish);
}

void TWizardForm::BeforePageChange(int, int, bool) {}

void TWizardForm::AfterPageChange(int, int, bool) {}

void TWizardForm::InitPages() {}

void TWizardForm::Finish()
{
    accept();
}

void TWizardForm::CancelWizard()
{
    reject();
}

bool TWizardForm::CanGoNext()
{
    return true;
}

void TWizardForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The title is kept once, before UpdateCaption first overwrites it, so a derived class has to
    // set its title before the first show.
    if (!m_captionKept) {
        FCaption = windowTitle();
        m_captionKept = true;
    }
    m_pages->setCurrentIndex(0);
    UpdateButtons();
    UpdateCaption();
    InitPages();
    // From page 0 tells the hook that no page came before. BeforePageChange is not called for this
    // first page.
    AfterPageChange(0, 1, true);
    FocusActivePage();
    // Override cursors form a stack, so a single restore could leave an older one, such as a wait
    // cursor, in place.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // Fixes the size only after InitPages and the first AfterPageChange have run.
    setFixedSize(size());
}

void TWizardForm::ChangePage(int ToIndex, bool Forward)
{
    const int from = m_pages->currentIndex() + 1;
    BeforePageChange(from, ToIndex + 1, Forward);
    m_pages->setCurrentIndex(ToIndex);
    UpdateButtons();
    UpdateCaption();
    // Runs after the buttons and caption are updated, so a hook that enables or disables a page
    // here must call UpdateButtons and UpdateCaption itself.
    AfterPageChange(from, ToIndex + 1, Forward);
    FocusActivePage();
}

void TWizardForm::Next()
{
    // Asked on the last step too, so an override can also hold back Finish.
    if (!CanGoNext())
        return;
    if (Step() >= StepCount()) {
        Finish();
        return;
    }
    int to = m_pages->currentIndex() + 1;
    // Needs no bounds check: Step() < StepCount() means that an enabled page follows the current
    // one.
    while (!PageTakesPart(to))
        ++to;
    ChangePage(to, true);
}

void TWizardForm::Previous()
{
    if (Step() < 2)
        return;
    int to = m_pages->currentIndex() - 1;
    // Ends before index 0 is passed, because a step of 2 or more means an enabled page lies before
    // this one.
    while (!PageTakesPart(to))
        --to;
    ChangePage(to, false);
}

// The button goes through the CancelWizard hook, whereas Escape reaches QDialog::reject directly
// and bypasses an override.
void TWizardForm::Cancel()
{
    CancelWizard();
}

// The page control takes the focus, then the first control of the page
// that can take it; a page without one leaves the focus where it is.
void TWizardForm::FocusActivePage()
{
    QWidget *page = m_pages->currentWidget();
    m_pages->setFocus();
    // Follows the object tree, so the order in which a page's controls were created matters here,
    // not the tab order.
    for (QWidget *child : page->findChildren<QWidget *>()) {
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && child->isVisibleTo(page)) {
            child->setFocus();
            return;
        }
    }
}
