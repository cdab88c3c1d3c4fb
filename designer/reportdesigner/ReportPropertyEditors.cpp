/*
 * Offers dataset names in a drop-down and runs the dialogs behind the edit buttons of text
 * properties. The dataset, field, variable and expression editors start from EditedReport; the
 * last three hand the current value to the expression editor and write the result back when it is
 * accepted. The picture editor needs no report and goes straight to a file dialog.
 */
#include "designer/reportdesigner/ReportPropertyEditors.h"

#include "core/gui/FileDialogs.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"
#include "designer/reportdesigner/TExprEditorHelperClass.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "report/TqzrDataset.h"
#include "report/TqzrPage.h"
#include "report/TqzrPrintable.h"
#include "report/TqzrReport.h"

#include <QApplication>
#include <QFileInfo>
#include <QMetaProperty>

TqzrReport *EditedReport(const TPropertyEditor &Editor)
{
    // The designer's report wins. The selected object is asked when the editor has another kind of
    // designer or the designer has no report; a null component fails both casts below and ends in
    // nullptr.
    if (auto *designer = dynamic_cast<TqzrReportDesigner *>(Editor.Designer()); designer && designer->Report())
        return designer->Report();
    QObject *component = Editor.GetComponent(0);
    if (auto *printable = qobject_cast<TqzrPrintable *>(component))
        return printable->Report();
    if (auto *page = qobject_cast<TqzrPage *>(component))
        return page->Report();
    return nullptr;
}

TPropertyAttributes TDatasetProperty::GetAttributes() const
{
    return paValueList | paMultiSelect | paRevertable;
}

QStringList TDatasetProperty::GetValues() const
{
    QStringList names;
    if (TqzrReport *report = EditedReport(*this))
        for (int i = 0; i < report->DatasetCount(); ++i)
            names.append(report->GetDataset(i)->objectName());
    return names;
}

TPropertyAttributes TDataFieldProperty::GetAttributes() const
{
    return paDialog | paMultiSelect | paRevertable;
}

void TDataFieldProperty::Edit()
{
    TqzrReport *report = EditedReport(*this);
    if (!report)
        return;
    QObject *first = GetComponent(0);
    // The "Dataset" property counts when it is a writable QString. An index of -1 means the object
    // has none, and the default QMetaProperty then fails isValid().
    const int datasetIndex = first ? first->metaObject()->indexOfProperty("Dataset") : -1;
    const QMetaProperty dataset = datasetIndex >= 0 ? first->metaObject()->property(datasetIndex) : QMetaProperty();
    const bool hasDataset = dataset.isValid() && dataset.metaType().id() == QMetaType::QString && dataset.isWritable();
    TExprEditorHelperClass helper(*report);
    helper.SelectTypes = ctDataField;
    helper.SelectedField = GetValue();
    if (!helper.Execute(QApplication::activeWindow()))
        return;
    // The first point splits the choice: "Orders.Name" gives field "Name" and dataset "Orders".
    // Without a point the whole text is the dataset and the field becomes empty.
    const qsizetype point = helper.Expression.indexOf(u'.');
    SetValue(point < 0 ? QString() : helper.Expression.mid(point + 1));
    if (hasDataset)
        dataset.write(first, point < 0 ? helper.Expression : helper.Expression.left(point));
}

TPropertyAttributes TVariableProperty::GetAttributes() const
{
    return paDialog | paMultiSelect | paRevertable;
}

void TVariableProperty::Edit()
{
    TqzrReport *report = EditedReport(*this);
    if (!report)
        return;
    TExprEditorHelperClass helper(*report);
    helper.SelectTypes = ctVariable;
    helper.SelectedVariable = GetValue();
    if (helper.Execute(QApplication::activeWindow()))
        SetValue(helper.Expression);
}

TPropertyAttributes TExpressionProperty::GetAttributes() const
{
    // paMultiSelect is left out here, unlike in the dataset, field and variable editors.
    return paDialog | paRevertable;
}

void TExpressionProperty::Edit()
{
    TqzrReport *report = EditedReport(*this);
    if (!report)
        return;
    TExprEditorHelperClass helper(*report);
    helper.SelectTypes = ctFunction;
    // Expression carries both the old text in and the new text out; the field and variable editors
    // pass the old value in a member of its own.
    helper.Expression = GetValue();
    if (helper.Execute(QApplication::activeWindow()))
        SetValue(helper.Expression);
}

TPropertyAttributes TFileNameProperty::GetAttributes() const
{
    return paDialog | paRevertable;
}

void TFileNameProperty::Edit()
{
    const QString current = GetValue();
    // The dialog opens where the current picture lies: "/data/img/logo.png" gives "/data/img". A
    // relative name is resolved against the working directory.
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString chosen = CurrentFileDialogs().OpenFileName(QApplication::activeWindow(), ReportDesignerTexts::OpenPicture,
                                                             folder, ReportDesignerTexts::PictureFilter);
    // An empty result leaves the property as it was.
    if (!chosen.isEmpty())
        SetValue(chosen);
}
