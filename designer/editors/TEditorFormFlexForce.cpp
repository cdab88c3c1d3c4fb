/*
 * Adds a masked API key row and the function rows to a page that the base class provides, which is
 * why no section is opened here.
 */
#include "designer/editors/TEditorFormFlexForce.h"

#include "designer/editors/EditorTexts.h"

#include <QLineEdit>

using namespace EditorTexts::Services;

TEditorFormFlexForce::TEditorFormFlexForce(QWidget *parent)
    : TEditorFormServiceFunction(parent)
{
    auto *apiKey = new QLineEdit(Page());
    apiKey->setObjectName(QStringLiteral("eApiKey"));
    apiKey->setEchoMode(QLineEdit::Password);
    AddRow(LabelApiKey, apiKey, {apiKey->objectName(), QStringLiteral("ApiKey"), EditorBinding::Secret, true});
    // Passes the function list with three groups of parameter names, of two, three and seven
    // names. The names are plain strings, so a misspelling shows up only at run time.
    AddFunctionRows(FlexForceFunctions,
                    {{QStringLiteral("fromDate"), QStringLiteral("toDate")},
                     {QStringLiteral("sectionId"), QStringLiteral("employeeId"), QStringLiteral("badgeNo")},
                     {QStringLiteral("sectionid"), QStringLiteral("employeeId"), QStringLiteral("badgeNo"),
                      QStringLiteral("fromDate"), QStringLiteral("toDate"),
                      QStringLiteral("unassignedShiftsFromLeave"), QStringLiteral("scheduleId")}});
    EndPage();
}
