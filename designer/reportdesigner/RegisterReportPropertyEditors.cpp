/*
 * Tells the property grid which editor serves which property of the report classes. One function
 * does it all: it has the general editors registered first, then ties each report editor to a
 * property type, a class and a property name. It may be called repeatedly, as a static flag lets
 * the work succeed only once.
 */
#include "designer/reportdesigner/RegisterReportPropertyEditors.h"

#include "designer/formdesign/PropertyEditorRegistry.h"
#include "designer/propertygrid/RegisterPropertyEditors.h"
#include "designer/reportdesigner/ReportPropertyEditors.h"
#include "designer/reportdesigner/TOnPrintProperty.h"
#include "designer/reportdesigner/TqzrRichStringsProperty.h"
#include "report/TqzrBand.h"
#include "report/TqzrBarcode.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrCustomPicture.h"
#include "report/TqzrCustomRich.h"
#include "report/TqzrExprLabel.h"
#include "report/TqzrGraphSerie.h"
#include "report/TqzrPage.h"
#include "report/TqzrPrintable.h"
#include "report/TqzrVarLabel.h"

void RegisterReportPropertyEditors()
{
    static bool registered = false;
    if (registered)
        return;
    RegisterPropertyEditors();
    // Set only after the general editors are in, so if their registration throws, a later call
    // tries again.
    registered = true;

    const TPropertyType text = TPropertyType::Named(QByteArrayLiteral("QString"));
    // Serves text properties only, as the type is fixed to QString. Property names are plain
    // strings that the compiler does not check against the class, so renaming a property means
    // changing its entry here too.
    const auto add = [&text](const QMetaObject &Class, const char *Property, const TPropertyEditorClass *Editor) {
        AddPropertyEditorClass(text, &Class, QString::fromLatin1(Property), Editor);
    };
    // Each editor class is fetched once and its pointer shared by the entries below that use it.
    const TPropertyEditorClass *dataset = EditorClass<TDatasetProperty>("TDatasetProperty");
    const TPropertyEditorClass *dataField = EditorClass<TDataFieldProperty>("TDataFieldProperty");
    const TPropertyEditorClass *variable = EditorClass<TVariableProperty>("TVariableProperty");
    const TPropertyEditorClass *fileName = EditorClass<TFileNameProperty>("TFileNameProperty");
    const TPropertyEditorClass *expression = EditorClass<TExpressionProperty>("TExpressionProperty");
    const TPropertyEditorClass *onPrint = EditorClass<TOnPrintProperty>("TOnPrintProperty");

    add(TqzrBand::staticMetaObject, "Dataset", dataset);
    add(TqzrPrintable::staticMetaObject, "Dataset", dataset);
    add(TqzrPrintable::staticMetaObject, "DataField", dataField);
    add(TqzrVarLabel::staticMetaObject, "Variable", variable);
    add(TqzrPicture::staticMetaObject, "FileName", fileName);
    add(TqzrPage::staticMetaObject, "Background", fileName);
    add(TqzrExprLabel::staticMetaObject, "Expression", expression);
    // Handlers are entered per class and event: elements have OnPrint and OnPrinted here, bands
    // also OnBeforePrint, and the page OnNewPage.
    add(TqzrPrintable::staticMetaObject, "OnPrint", onPrint);
    add(TqzrPrintable::staticMetaObject, "OnPrinted", onPrint);
    add(TqzrCustomBand::staticMetaObject, "OnPrint", onPrint);
    add(TqzrCustomBand::staticMetaObject, "OnPrinted", onPrint);
    add(TqzrCustomBand::staticMetaObject, "OnBeforePrint", onPrint);
    add(TqzrPage::staticMetaObject, "OnNewPage", onPrint);
    // Lines is a string list and not a text, so it cannot go through add and names its type
    // itself.
    AddPropertyEditorClass(TPropertyType::Named(QByteArrayLiteral("QStringList")), &TqzrRich::staticMetaObject,
                           QStringLiteral("Lines"), EditorClass<TqzrRichStringsProperty>("TqzrRichStringsProperty"));
    // These properties share the editor used for the expression of TqzrExprLabel.
    add(TqzrBarcode::staticMetaObject, "Code", expression);
    add(TqzrGraphSerie::staticMetaObject, "Values", expression);
    add(TqzrGraphSerie::staticMetaObject, "Labels", expression);
    add(TqzrBand::staticMetaObject, "GroupExpr", expression);
}
