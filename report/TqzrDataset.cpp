/*
 * Gives the cursor contract its defaults and its public entry points. Moves, edits and reads raise
 * a message here until a derived class supplies them, while Open, Close and TreeExpanding do
 * nothing and the field list is empty. First, Last, Next and Prior call their Do counterpart and
 * then Scroll, which has the report refresh its variables for this dataset; calling a Do method
 * directly skips that refresh.
 */
#include "report/TqzrDataset.h"

#include "core/support/Exception.h"
#include "report/ReportTexts.h"
#include "report/TqzrReport.h"

#include <QImage>

namespace {

// Because it is marked noreturn, the functions below that declare a result can end in this call
// without a return statement.
[[noreturn]] void notImplemented(const QString &message)
{
    throw Exception(message);
}

} // namespace

TqzrDataset::TqzrDataset(QObject *owner)
    : TComponent(owner)
{
}

// Runs after the derived parts are gone, so virtual calls that reach the object from
// DatasetRemoved resolve to this base, where GetEof and GetValue, for example, raise.
TqzrDataset::~TqzrDataset()
{
    // The report forgets a dataset that goes, unless the report goes itself
    // (the pointer is cleared as soon as the report's destruction begins).
    if (FReport)
        FReport->DatasetRemoved(this);
}

TqzrReport *TqzrDataset::Report() const
{
    return FReport.data();
}

void TqzrDataset::SetReport(TqzrReport *Value)
{
    FReport = Value;
}

void TqzrDataset::Open() {}
void TqzrDataset::Close() {}
void TqzrDataset::DoFirst() { notImplemented(ReportTexts::FirstNotImplemented); }
void TqzrDataset::DoLast() { notImplemented(ReportTexts::LastNotImplemented); }
void TqzrDataset::DoNext() { notImplemented(ReportTexts::NextNotImplemented); }
void TqzrDataset::DoPrior() { notImplemented(ReportTexts::PriorNotImplemented); }
void TqzrDataset::DoInsert() { notImplemented(ReportTexts::MethodNotImplemented); }
void TqzrDataset::DoEdit() { notImplemented(ReportTexts::MethodNotImplemented); }
void TqzrDataset::DoDelete() { notImplemented(ReportTexts::MethodNotImplemented); }
void TqzrDataset::DoPost() { notImplemented(ReportTexts::MethodNotImplemented); }
void TqzrDataset::DoCancel() { notImplemented(ReportTexts::MethodNotImplemented); }

void TqzrDataset::DoSort(const QString &)
{
    notImplemented(ReportTexts::MethodNotImplemented);
}

void TqzrDataset::DoSetValue(const QString &, const Variant &)
{
    notImplemented(ReportTexts::MethodNotImplemented);
}

void TqzrDataset::DoSetFilter(const QString &)
{
    notImplemented(ReportTexts::MethodNotImplemented);
}

bool TqzrDataset::LocateValues(const QString &, const QList<Variant> &)
{
    notImplemented(ReportTexts::MethodNotImplemented);
}

bool TqzrDataset::GetEof() { notImplemented(ReportTexts::EofNotImplemented); }
bool TqzrDataset::GetBof() { notImplemented(ReportTexts::BofNotImplemented); }

bool TqzrDataset::GetNullValue(const QString &)
{
    notImplemented(ReportTexts::NullValueNotImplemented);
}

Variant TqzrDataset::GetValue(const QString &)
{
    notImplemented(ReportTexts::ValueNotImplemented);
}

QString TqzrDataset::GetDisplayText(const QString &, const QString &)
{
    notImplemented(ReportTexts::DisplayTextNotImplemented);
}

void TqzrDataset::GetPicture(QImage &, const QString &)
{
    notImplemented(ReportTexts::GetPictureNotImplemented);
}

void TqzrDataset::GetRTF(QStringList &, const QString &)
{
    notImplemented(ReportTexts::GetRTFNotImplemented);
}

void TqzrDataset::FillDataTree(std::vector<DataTreeNode> &Tree)
{
    Tree.push_back(DataTreeNode{objectName(), 0, {}});
}

void TqzrDataset::TreeExpanding(DataTreeNode &) {}

// Zero fields keeps a loop over FieldCount from asking for a name.
int TqzrDataset::FieldCount()
{
    return 0;
}

QString TqzrDataset::FieldName(int)
{
    return QString();
}

bool TqzrDataset::Locate(const QString &KeyFields, const QList<Variant> &KeyValues)
{
    // The search works on its own copy, so a change to the caller's list meanwhile does not reach
    // it.
    const QList<Variant> values = KeyValues;
    return LocateValues(KeyFields, values);
}

void TqzrDataset::First()
{
    // The move comes first so that the refresh reads the new record. If it raises, Scroll is not
    // reached and the variables are not refreshed.
    DoFirst();
    Scroll();
}

void TqzrDataset::Last()
{
    DoLast();
    Scroll();
}

void TqzrDataset::Next()
{
    DoNext();
    Scroll();
}

void TqzrDataset::Prior()
{
    DoPrior();
    Scroll();
}

void TqzrDataset::Scroll()
{
    // The dataset is identified to the report by its object name, so the name must match the one
    // its variables use.
    if (FReport)
        FReport->RefreshDatasetVariables(objectName());
}
