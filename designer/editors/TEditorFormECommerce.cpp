/*
 * Gives the base class the service's function names and one parameter list, storeNumber and
 * articleNumber, to build the rows from.
 */
#include "designer/editors/TEditorFormECommerce.h"

#include "designer/editors/EditorTexts.h"

TEditorFormECommerce::TEditorFormECommerce(QWidget *parent)
    : TEditorFormServiceFunction(parent)
{
    AddFunctionRows(EditorTexts::Services::ECommerceFunctions,
                    {{QStringLiteral("storeNumber"), QStringLiteral("articleNumber")}});
    EndPage();
}
