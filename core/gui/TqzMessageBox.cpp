/*
 * Builds a modal dialog whose buttons, image and text can be exchanged after construction. The
 * constructor lays out the fixed parts and hides the optional ones, SetButtons() refills the lower
 * row, and showEvent() fits the height to the text before the dialog appears. The answer buttons
 * and reject() all end in done(), whose value exec() returns. The count-down only calls OnTimer
 * when it runs out; closing the dialog is left to that callback.
 */
#include "core/gui/TqzMessageBox.h"

#include "core/gui/TranslateForm.h"
#include "core/support/CoreTexts.h"
#include "core/support/Translate.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// In pixels; layOutText() measures the text against the same width that the constructor gives the
// text box.
constexpr int TextWidth = 474;

struct ButtonKind
{
    TModalResult result;
    // Bound, not copied: the string must outlive each ButtonKind that refers to it.
    const QString &caption;
    QStyle::StandardPixmap picture;
};

// The order here is the order on screen, and SetButtons() makes the first entry the default
// button, so mbbYesNoCancel starts on Yes.
QList<ButtonKind> buttonKinds(TMsgBoxButtons buttons)
{
    const ButtonKind ok{mrOk, CoreTexts::ButtonOK, QStyle::SP_DialogOkButton};
    const ButtonKind cancel{mrCancel, CoreTexts::ButtonCancel, QStyle::SP_DialogCancelButton};
    const ButtonKind yes{mrYes, CoreTexts::ButtonYes, QStyle::SP_DialogYesButton};
    const ButtonKind no{mrNo, CoreTexts::ButtonNo, QStyle::SP_DialogNoButton};
    const ButtonKind all{mrAll, CoreTexts::ButtonAll, QStyle::SP_DialogApplyButton};
    switch (buttons) {
    case mbbOK: return {ok};
    case mbbOKCancel: return {ok, cancel};
    case mbbYesNo: return {yes, no};
    case mbbYesNoCancel: return {yes, no, cancel};
    case mbbYesNoCancelAll: return {yes, no, cancel, all};
    case mbbCancel: return {cancel};
    case mbbYesNoAll: return {yes, no, all};
    }
    // A value outside the enumeration still gets one button to answer with.
    return {ok};
}

QStyle::StandardPixmap imagePicture(TMsgBoxImages image)
{
    switch (image) {
    case mbiQuestion: return QStyle::SP_MessageBoxQuestion;
    case mbiWarning: return QStyle::SP_MessageBoxWarning;
    case mbiError: return QStyle::SP_MessageBoxCritical;
    case mbiInfo: return QStyle::SP_MessageBoxInformation;
    }
    return QStyle::SP_MessageBoxInformation;
}

} // namespace

TqzMessageBox::TqzMessageBox(QWidget *parent)
    : QDialog(parent)
    , m_imageLabel(new QLabel)
    , m_textBox(new QPlainTextEdit)
    , m_countDownLabel(new QLabel)
    , m_checkBox(new QCheckBox)
    , m_helpButton(new QPushButton(CoreTexts::ButtonHelp))
    , m_countDown(new QTimer(this))
{
    setObjectName(QStringLiteral("qzMessageBox"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);

    m_imageLabel->setObjectName(QStringLiteral("Image"));
    // The same size as the pixmap that SetImages() asks for.
    m_imageLabel->setFixedSize(32, 32);
    m_imageLabel->setAlignment(Qt::AlignTop);
    m_textBox->setObjectName(QStringLiteral("Memo"));
    m_textBox->setReadOnly(true);
    m_textBox->setFrameShape(QFrame::NoFrame);
    m_textBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textBox->setBackgroundRole(QPalette::Button);
    m_textBox->viewport()->setBackgroundRole(QPalette::Button);
    m_textBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_textBox->setFocusPolicy(Qt::ClickFocus);
    m_textBox->setFixedWidth(TextWidth);

    auto *upper = new QHBoxLayout;
    upper->setContentsMargins(10, 16, 10, 8);
    upper->setSpacing(11);
    upper->addWidget(m_imageLabel, 0, Qt::AlignTop);
    upper->addWidget(m_textBox, 1);

    auto *bevel = new QFrame;
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);

    m_countDownLabel->setObjectName(QStringLiteral("TimerLabel"));
    m_countDownLabel->hide();
    m_checkBox->setObjectName(QStringLiteral("CheckBox"));
    m_checkBox->hide();
    // clicked, unlike toggled, is not emitted by setChecked(), so ShowCheckBox() can preset the
    // state without calling OnCheck.
    connect(m_checkBox, &QCheckBox::clicked, this, [this] {
        if (OnCheck)
            OnCheck();
    });
    m_helpButton->setObjectName(QStringLiteral("HelpButton"));
    m_helpButton->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    m_helpButton->hide();
    // The context is read at the click, so it can be set after construction.
    connect(m_helpButton, &QPushButton::clicked, this,
            [this] { emit helpRequested(m_helpContext); });

    auto *lower = new QHBoxLayout;
    // SetButtons() looks the row up by this name; without it the lookup would give null.
    lower->setObjectName(QStringLiteral("LowerPanel"));
    lower->setContentsMargins(8, 8, 8, 8);
    lower->addWidget(m_helpButton);
    lower->addWidget(m_countDownLabel);
    lower->addWidget(m_checkBox);
    // The stretch pushes the answer buttons, which SetButtons() appends behind it, to the right.
    lower->addStretch(1);
    lower->addSpacing(120);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    // Ties the dialog to its layout's size hint: the user cannot resize it, and it adapts when
    // optional parts are shown.
    main->setSizeConstraint(QLayout::SetFixedSize);
    // Adding the rows to the dialog's own layout makes their widgets its children, so they are
    // freed with it.
    main->addLayout(upper);
    main->addWidget(bevel);
    main->addLayout(lower);

    connect(m_countDown, &QTimer::timeout, this, &TqzMessageBox::countDown);
    // Must come after the lower row has joined the dialog's layout, because findChild() searches
    // only what belongs to the dialog.
    SetButtons(mbbOK);
    SetImages(mbiInfo);
}

void TqzMessageBox::SetButtons(TMsgBoxButtons buttons)
{
    m_buttons = buttons;
    // Deleting a button also removes it from the row. The list is cleared at once, as ButtonFor()
    // would otherwise follow freed pointers.
    qDeleteAll(m_buttonList);
    m_buttonList.clear();
    auto *lower = findChild<QHBoxLayout *>(QStringLiteral("LowerPanel"));
    for (const ButtonKind &kind : buttonKinds(buttons)) {
        auto *button = new QPushButton(TranslateText(kind.caption));
        // ButtonFor() finds a button by this name, so both places must build it alike.
        button->setObjectName(QStringLiteral("Button%1").arg(int(kind.result)));
        button->setIcon(style()->standardIcon(kind.picture));
        button->setMinimumSize(97, 28);
        // Copied for the lambda, which runs after the list that kind refers to is gone.
        const TModalResult result = kind.result;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        lower->addWidget(button);
        m_buttonList.append(button);
    }
    if (!m_buttonList.isEmpty()) {
        m_buttonList.first()->setDefault(true);
        m_buttonList.first()->setFocus();
    }
}

void TqzMessageBox::SetImages(TMsgBoxImages image)
{
    m_image = image;
    m_imageLabel->setPixmap(style()->standardIcon(imagePicture(image)).pixmap(32, 32));
}

QString TqzMessageBox::Text() const
{
    return m_textBox->toPlainText();
}

void TqzMessageBox::SetText(const QString &text)
{
    m_textBox->setPlainText(text);
}

void TqzMessageBox::SetTimer(int milliseconds)
{
    // A running count-down is dropped first. A value of 0 or less is still stored, so Timer()
    // returns it.
    m_countDown->stop();
    m_timeLeft = milliseconds;
    if (milliseconds <= 0) {
        m_countDownLabel->hide();
        return;
    }
    // The full time shows at once; the first tick follows one interval later.
    showTimeLeft();
    m_countDownLabel->show();
    m_countDown->start(m_interval);
}

void TqzMessageBox::countDown()
{
    // Each tick takes off 1000 whatever the interval is, so a shorter interval speeds up the count
    // without changing the number of ticks. From 2500 the label shows 2, then 1, then 0, and the
    // third tick reaches -500 and ends it.
    m_timeLeft -= 1000;
    showTimeLeft();
    if (m_timeLeft > 0)
        return;
    // Stopped before the callback, so OnTimer may start a new count-down with SetTimer().
    m_countDown->stop();
    if (OnTimer)
        OnTimer();
}

void TqzMessageBox::showTimeLeft()
{
    m_countDownLabel->setText(QString::number(m_timeLeft / 1000) + CoreTexts::SecondsSuffix);
}

void TqzMessageBox::ShowCheckBox(const QString &caption, bool checked)
{
    m_checkBox->setText(caption);
    m_checkBox->setChecked(checked);
    m_checkBox->show();
}

bool TqzMessageBox::Checked() const
{
    return m_checkBox->isChecked();
}

// Returns null when the present button set has no button for the result.
QPushButton *TqzMessageBox::ButtonFor(TModalResult result) const
{
    for (QPushButton *button : m_buttonList) {
        if (button->objectName() == QStringLiteral("Button%1").arg(int(result)))
            return button;
    }
    return nullptr;
}

// A caller using mbbYesNo must therefore expect mrCancel too, although no button of that set gives
// it.
void TqzMessageBox::reject()
{
    // Escape and the close box: the single OK answers OK, any other set Cancel.
    done(m_buttons == mbbOK ? mrOk : mrCancel);
}

void TqzMessageBox::showEvent(QShowEvent *event)
{
    setCursor(Qt::ArrowCursor);
    // Decided at each show; a context set while the dialog is open does not change the button
    // until the next one.
    m_helpButton->setVisible(m_helpContext != 0);
    layOutText();
    TranslateForm(this);
    QDialog::showEvent(event);
}

// The text box is as tall as its text plus a margin, but never taller than
// two thirds of the screen; beyond that it scrolls.
void TqzMessageBox::layOutText()
{
    const QFontMetrics metrics(m_textBox->font());
    // The document margin narrows the text on both sides; measuring with the full width could
    // count too few lines. With a margin of 4 the width is 466.
    const int width = TextWidth - 2 * int(m_textBox->document()->documentMargin());
    const QRect needed = metrics.boundingRect(QRect(0, 0, width, 100000),
                                              Qt::TextWordWrap, m_textBox->toPlainText());
    const QScreen *screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    // With 1080 pixels available the limit is 720: a text measured at 100 gets a box of 130, while
    // one measured at 700 would need 730 and is held at 720.
    const int limit = screen ? screen->availableGeometry().height() * 2 / 3 : 600;
    m_textBox->setFixedHeight(qMin(needed.height() + 30, limit));
    // The new size must be in force before the move, since centring uses rect().
    adjustSize();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

TqzMessageBox *CreateMessageBox(const QString &Text, const QString &Caption,
                                TMsgBoxButtons Buttons, TMsgBoxImages Image)
{
    auto *box = new TqzMessageBox(QApplication::activeWindow());
    // The caption is translated here, whereas the text is passed on as given.
    box->setWindowTitle(TranslateText(Caption));
    box->SetButtons(Buttons);
    box->SetImages(Image);
    box->SetText(Text);
    return box;
}

int ShowMessageBox(const QString &Text, const QString &Caption, TMsgBoxButtons Buttons,
                   TMsgBoxImages Image)
{
    // A parent would keep the dialog until its own end; the unique_ptr frees it as soon as exec()
    // has returned.
    std::unique_ptr<TqzMessageBox> box(CreateMessageBox(Text, Caption, Buttons, Image));
    return box->exec();
}
