/*
 * Takes a variable name from an editable combo box, passes it to the debugger of the designer's
 * current report and shows the answer as read-only text. The button and the Enter key both reach
 * Evaluate through RunCommand, which handles what it raises. The combo box's own list is the
 * history, and Evaluate alone reorders it.
 */
#include "designer/reportdesigner/TEvaluateForm.h"

#include "core/gui/CommandGuard.h"
#include "core/support/Exception.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"
#include "designer/reportdesigner/TqzrDesignForm.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "platform/reportscript/ReportScriptTexts.h"
#include "platform/reportscript/ScriptEngine.h"
#include "report/TqzrReport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace T = ReportDesignerTexts;

namespace {

constexpr int MinimumWidth = 422;
constexpr int MinimumHeight = 300;

} // namespace

TEvaluateForm::TEvaluateForm(QWidget *Owner, TqzrDesignForm *DesignerForm)
    : TqzForm(Owner)
    , DesignerForm(DesignerForm)
{
    // Replaces only the window type bits with Qt::Tool; the other flags set by the base class
    // stay.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    setObjectName(QStringLiteral("EvaluateForm"));
    setWindowTitle(T::EvaluateCaption);
    setMinimumSize(MinimumWidth, MinimumHeight);
    setSizeGripEnabled(true);

    eExpression = new QComboBox;
    eExpression->setObjectName(QStringLiteral("eExpression"));
    eExpression->setEditable(true);
    // Evaluate puts names into the list itself; with the default policy the combo box would also
    // append the text on Enter.
    eExpression->setInsertPolicy(QComboBox::NoInsert);
    btnEvaluate = new QPushButton(T::EvaluateButton);
    btnEvaluate->setObjectName(QStringLiteral("btnEvaluate"));
    btnEvaluate->setFlat(true);
    btnEvaluate->setAutoDefault(false);
    eResult = new QPlainTextEdit;
    eResult->setObjectName(QStringLiteral("eResult"));
    eResult->setReadOnly(true);

    auto *expressionLabel = new QLabel(T::EvaluateExpression);
    expressionLabel->setBuddy(eExpression);
    auto *resultLabel = new QLabel(T::EvaluateResult);
    resultLabel->setBuddy(eResult);
    auto *layout = new QGridLayout(this);
    layout->addWidget(expressionLabel, 0, 0, 1, 2);
    layout->addWidget(eExpression, 1, 0);
    layout->addWidget(btnEvaluate, 1, 1);
    layout->addWidget(resultLabel, 2, 0, 1, 2);
    layout->addWidget(eResult, 3, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(3, 1);

    connect(btnEvaluate, &QPushButton::clicked, this, [this] { RunCommand([this] { Evaluate(); }); });
    connect(eExpression->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { RunCommand([this] { Evaluate(); }); });
}

void TEvaluateForm::showEvent(QShowEvent *event)
{
    TqzForm::showEvent(event);
    // Recentres over the owner's window on every show, so a position the user dragged it to is not
    // kept.
    if (const QWidget *owner = parentWidget()) {
        const QRect area = owner->window()->frameGeometry();
        move(area.center() - rect().center());
    }
}

void TEvaluateForm::Evaluate()
{
    const TqzrReport *report = DesignerForm->Designer()->Report();
    if (!report)
        throw Exception(T::ReportNotAssigned);
    const QString name = eExpression->currentText();
    const QString answer = report->Debugger()->evaluate(name);
    eResult->setPlainText(answer);
    // The answer for an unknown identifier is shown, but the mistyped name stays out of the
    // history.
    if (answer == ReportScriptTexts::UnknownIdentifier)
        return;
    // Matches the whole text with case, so "Total" and "total" are separate entries. With the list
    // a, b, evaluating b removes index 1 and inserts at 0, giving b, a without a duplicate.
    const int earlier = eExpression->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (earlier >= 0)
        eExpression->removeItem(earlier);
    eExpression->insertItem(0, name);
    // Removing an entry can change the edit text, so the name is made current again; selecting it
    // lets the next typing replace it.
    eExpression->setCurrentIndex(0);
    eExpression->lineEdit()->selectAll();
}
