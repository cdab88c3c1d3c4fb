/*
 * Turns a caret position in the script text into a list of proposals. Lines looks at the character
 * before the caret: after a dot, ClassOf maps the word in front of it to an upper-case class name,
 * which is the key into the member table; anywhere else allNames gathers what the layout and the
 * report hold. The table is filled once, in the constructor, while the form and the report are
 * asked anew on each call, so the proposals follow changes in the design.
 */
#include "designer/reportdesigner/ReportCodeCompletion.h"

#include "designer/reportdesigner/ReportDesignerTexts.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "report/ReportClasses.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrDataset.h"
#include "report/TqzrForm.h"
#include "report/TqzrMemDataset.h"
#include "report/TqzrPage.h"
#include "report/TqzrPrintable.h"
#include "report/TqzrReport.h"
#include "report/TqzrVariable.h"
#include "report/TqzrVariables.h"

namespace T = ReportDesignerTexts;

namespace {

bool IsIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

QString ClassName(const QObject *object)
{
    return QString::fromLatin1(object->metaObject()->className());
}

} // namespace

QStringList LayoutComponentLines(const TqzrForm *Form, const QMetaObject &Kind)
{
    QStringList lines;
    // allNames passes the form on unchecked, so a designer without a form lands here and just gets
    // no lines.
    if (!Form)
        return lines;
    for (QObject *component : Form->findChildren<QObject *>()) {
        if (Kind.cast(component))
            lines.append(component->objectName() + QStringLiteral(": ") + ClassName(component));
    }
    return lines;
}

// Designer is kept as a pointer and read on later calls, so it must outlive this object.
ReportCodeCompletion::ReportCodeCompletion(const TqzrReportDesigner *Designer)
    : FDesigner(Designer)
{
    FillReportCompletionList(FCompletionItems);
}

std::optional<QStringList> ReportCodeCompletion::Lines(const QString &Text, int Caret) const
{
    if (Caret > 0 && Caret <= Text.size() && Text.at(Caret - 1) == u'.') {
        // With "x := Label1." and the caret at 12, the dot is at 11 and the walk back stops at 5,
        // so mid(5, 6) yields "Label1". It also stops at an earlier dot: "Label1.Font." looks up
        // "Font" alone.
        int start = Caret - 1;
        while (start > 0 && IsIdentifierChar(Text.at(start - 1)))
            --start;
        const QString className = ClassOf(Text.mid(start, Caret - 1 - start));
        const TCompletionObject *members = className.isEmpty() ? nullptr : FCompletionItems.Find(className);
        if (!members)
            return std::nullopt;
        return members->Items;
    }
    return allNames();
}

// Case is ignored throughout, and the first match wins, so a component named Font hides the
// built-in font.
QString ReportCodeCompletion::ClassOf(const QString &Identifier) const
{
    if (Identifier.isEmpty())
        return QString();
    if (const TqzrForm *form = FDesigner->DesignForm()) {
        for (const QObject *component : form->findChildren<QObject *>()) {
            if (component->objectName().compare(Identifier, Qt::CaseInsensitive) == 0)
                return ClassName(component).toUpper();
        }
    }
    if (const TqzrReport *report = FDesigner->Report()) {
        for (int i = 0; i < report->Variables()->count(); ++i) {
            if (report->Variables()->Items(i)->Name().compare(Identifier, Qt::CaseInsensitive) == 0)
                return QString::fromLatin1(TqzrVariable::staticMetaObject.className()).toUpper();
        }
        for (int i = 0; i < report->DatasetCount(); ++i) {
            const TqzrDataset *dataset = report->GetDataset(i);
            if (dataset->objectName().compare(Identifier, Qt::CaseInsensitive) == 0) {
                // Other dataset classes are all looked up as TqzrDataset, whereas a component is
                // looked up under its own class.
                return qobject_cast<const TqzrMemDataset *>(dataset)
                    ? QString::fromLatin1(TqzrMemDataset::staticMetaObject.className()).toUpper()
                    : QString::fromLatin1(TqzrDataset::staticMetaObject.className()).toUpper();
            }
        }
    }
    if (Identifier.compare(T::PrinterName, Qt::CaseInsensitive) == 0)
        return QStringLiteral("TQZPRINTER");
    if (Identifier.compare(T::FontName, Qt::CaseInsensitive) == 0)
        return QStringLiteral("TQZRFONT");
    return QString();
}

QStringList ReportCodeCompletion::allNames() const
{
    QStringList lines;
    const TqzrForm *form = FDesigner->DesignForm();
    lines << LayoutComponentLines(form, TqzrPage::staticMetaObject)
          << LayoutComponentLines(form, TqzrCustomBand::staticMetaObject)
          << LayoutComponentLines(form, TqzrPrintable::staticMetaObject);
    if (const TqzrReport *report = FDesigner->Report()) {
        for (int i = 0; i < report->Variables()->count(); ++i)
            lines.append(report->Variables()->Items(i)->Name() + QStringLiteral(": ") + T::CompletionVariable);
        for (int i = 0; i < report->DatasetCount(); ++i)
            lines.append(report->GetDataset(i)->objectName() + QStringLiteral(": ") + T::CompletionDataset);
    }
    lines.append(T::CompletionPrinter);
    return lines;
}

QString ReportCodeCompletion::DisplayText(const QString &Line)
{
    // A line "Left: Integer|property" turns into "property Left: Integer"; one without a bar stays
    // as it is.
    const qsizetype bar = Line.indexOf(u'|');
    if (bar < 0)
        return Line;
    return Line.mid(bar + 1) + u' ' + Line.left(bar);
}

QString ReportCodeCompletion::InsertedText(const QString &Line)
{
    return DeclarationName(Line);
}
