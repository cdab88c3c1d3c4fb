/*
 * Shows a report script's progress in a fixed-size window whose height follows the parts in use.
 * Create builds the window, Arrange hides what the options leave out, and AutoSetHeight places the
 * rest. Progress then arrives through the ProgressWindow overrides, while the button or Escape
 * sets the cancel flag and rejects the dialog. When ModalProc is set, the first show starts it and
 * the window closes after it.
 */
#include "report/preview/TDelamDialog.h"

#include "core/gui/CenterWindow.h"
#include "core/gui/TqzProgressBar.h"
#include "report/preview/PreviewTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace {

constexpr int PanelWidth = 409;
constexpr int UpperPanelHeight = 121;
constexpr int ButtonPanelHeight = 41;
constexpr int BarLeft = 8;
constexpr int BarWidth = 393;
constexpr int BarHeight = 17;

} // namespace

TDelamDialog::TDelamDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_upperPanel(new QWidget(this))
    , m_buttonPanel(new QWidget(this))
    , m_cancelButton(new QPushButton(PreviewTexts::DelamCancelButton, m_buttonPanel))
    , m_upperHeight(UpperPanelHeight)
{
    setWindowTitle(PreviewTexts::DelamCaption);
    m_upperPanel->setGeometry(0, 0, PanelWidth, UpperPanelHeight);
    for (int i = 0; i < 2; ++i) {
        m_labels[i] = new QLabel(m_upperPanel);
        m_labels[i]->setGeometry(BarLeft, 8 + 24 * i, BarWidth, BarHeight);
        m_bars[i] = new TqzProgressBar(m_upperPanel);
        m_bars[i]->setGeometry(BarLeft, i == 0 ? 64 : 88, BarWidth, BarHeight);
        m_bars[i]->setRange(0, 100);
        m_bars[i]->setValue(0);
    }
    m_buttonPanel->setGeometry(0, UpperPanelHeight, PanelWidth, ButtonPanelHeight);
    m_cancelButton->setGeometry((PanelWidth - 75) / 2, 8, 75, 25);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelPressed(); });
    AutoSetHeight();
}

TDelamDialog::~TDelamDialog() = default;

std::unique_ptr<ProgressWindow> TDelamDialog::Create(const ProgressWindow::Options &Options)
{
    if (!qApp || QThread::currentThread() != qApp->thread())
        return nullptr;
    auto dialog = std::make_unique<TDelamDialog>();
    dialog->Arrange(Options);
    if (Options.ShowNow) {
        dialog->show();
        // Paints at once, since a script may keep the event loop from running for a while.
        dialog->repaint();
    }
    return dialog;
}

void TDelamDialog::Arrange(const ProgressWindow::Options &Options)
{
    for (QLabel *label : m_labels)
        label->setVisible(Options.ShowLabels);
    m_bars[0]->setVisible(Options.ShowBar1);
    m_bars[1]->setVisible(Options.ShowBar2);
    m_cancelButton->setEnabled(Options.CanCancel);
    m_buttonPanel->setVisible(Options.CanCancel);
    SetAutoProcessMessages(10000);
    AutoSetHeight();
}

void TDelamDialog::AutoSetHeight()
{
    // Starts from the full 121. Hidden labels take off 48, their two rows of 24, and each hidden
    // bar 32. With labels, one bar and the button panel the window is 121 - 32 + 41 = 130 high.
    int height = m_upperHeight;
    // isHidden is asked instead of isVisible because children of a window not yet shown are never
    // visible, even when they are meant to appear.
    if (!m_labels[0]->isHidden()) {
        // A first bar at 11 marks the layout without labels; only then do the bars have to move
        // back down.
        if (m_bars[0]->y() == 11) {
            m_bars[0]->move(BarLeft, 59);
            m_bars[1]->move(BarLeft, 91);
        }
    } else {
        m_bars[0]->move(BarLeft, 11);
        m_bars[1]->move(BarLeft, 43);
        height -= 48;
    }
    if (m_bars[1]->isHidden())
        height -= 32;
    if (m_bars[0]->isHidden())
        height -= 32;
    m_upperPanel->resize(PanelWidth, height);
    m_buttonPanel->move(0, height);
    const int buttons = m_buttonPanel->isHidden() ? 0 : ButtonPanelHeight;
    setFixedSize(PanelWidth, height + buttons);
    CenterWindow(this);
}

QLabel *TDelamDialog::Label(int Index) const
{
    return m_labels[Index];
}

TqzProgressBar *TDelamDialog::Bar(int Index) const
{
    return m_bars[Index];
}

void TDelamDialog::ShowMax(int Index, int Value)
{
    m_bars[Index]->setMaximum(Value);
}

void TDelamDialog::ShowProgress(int Index, int Value)
{
    m_bars[Index]->setValue(Value);
}

void TDelamDialog::ShowLabelCaption(int Index, const QString &Value)
{
    m_labels[Index]->setText(Value);
    m_labels[Index]->repaint();
}

void TDelamDialog::Refresh()
{
    // Lets a click on the cancel button through while a script is busy.
    QCoreApplication::processEvents();
    raise();
    repaint();
}

void TDelamDialog::cancelPressed()
{
    // The flag is set first, so code that resumes when the dialog ends already finds it.
    SetCancel(true);
    reject();
}

void TDelamDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape is the cancel button's key; without the button it does nothing.
    if (event->key() == Qt::Key_Escape) {
        if (m_cancelButton->isEnabled() && !m_buttonPanel->isHidden())
            cancelPressed();
        // Passing Escape on would let QDialog reject the window without setting the flag.
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDelamDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    // The zero timer lets the show event finish first; run directly, a long procedure would hold
    // up the window's appearance.
    if (ModalProc)
        QTimer::singleShot(0, this, [this] { runModalProc(); });
}

void TDelamDialog::runModalProc()
{
    repaint();
    ModalProc(this);
    // The event queue takes ownership of the posted event and deletes it.
    QCoreApplication::postEvent(this, new QCloseEvent);
}
