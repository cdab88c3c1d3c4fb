/*
 * Serves a report's cursor operations from a database dataset held by a weak pointer. Moves and
 * field reads go through Required, so a dataset that is freed or was not set raises an error with
 * this object's name instead of being dereferenced. Open and Close bracket a run: the first stores
 * a bookmark, the second returns to it. In between the report moves the shared dataset itself, so
 * other users of it see those moves.
 */
#include "report/TqzrDBdataset.h"

#include "core/support/Exception.h"
#include "report/FieldDisplayText.h"
#include "report/ReportTexts.h"
#include "report/TqzrReport.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>

TqzrDBdataset::TqzrDBdataset(QObject *owner)
    : TqzrDataset(owner)
{
}

TDataSet *TqzrDBdataset::Required() const
{
    TDataSet *dataset = GetDataset();
    if (!dataset)
        throw Exception(ReportTexts::DatasetNotAssigned.arg(objectName()));
    return dataset;
}

TField *TqzrDBdataset::Field(const QString &FieldName) const
{
    return Required()->FieldByName(FieldName);
}

void TqzrDBdataset::Open()
{
    FBookmark = Required()->GetBookmark();
}

void TqzrDBdataset::Close()
{
    // Uses GetDataset and not Required, so closing without a dataset does nothing instead of
    // raising. The bookmark is cleared even when the jump raises an Exception, so a second Close
    // does not jump again.
    TDataSet *dataset = GetDataset();
    try {
        if (dataset && FBookmark.IsValid())
            dataset->GotoBookmark(FBookmark);
    } catch (const Exception &) {
        // the record is gone or the dataset closed: it stays where it is
    }
    FBookmark = TBookmark();
}

void TqzrDBdataset::DoFirst() { Required()->First(); }
void TqzrDBdataset::DoLast() { Required()->Last(); }
void TqzrDBdataset::DoNext() { Required()->Next(); }
void TqzrDBdataset::DoPrior() { Required()->Prior(); }

bool TqzrDBdataset::LocateValues(const QString &KeyFields, const QList<Variant> &KeyValues)
{
    return Required()->Locate(KeyFields, KeyValues, loCaseInsensitive);
}

bool TqzrDBdataset::GetEof() { return Required()->Eof(); }
bool TqzrDBdataset::GetBof() { return Required()->Bof(); }

bool TqzrDBdataset::GetNullValue(const QString &FieldName)
{
    // Judged by the text alone, so a stored empty string counts as null too.
    return Field(FieldName)->AsString().isEmpty();
}

namespace {

Variant NullFor(TFieldType type)
{
    switch (type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
    case ftMemo:
    case ftFmtMemo:
    case ftWideMemo:
        return Variant(QString());
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftAutoInc:
    case ftLargeint:
        return Variant(0);
    case ftBoolean:
        return Variant(false);
    default:
        return Variant::null();
    }
}

} // namespace

Variant TqzrDBdataset::GetValue(const QString &FieldName)
{
    const TField *field = Field(FieldName);
    const Variant value = field->Value();
    return value.isNull() ? NullFor(field->DataType()) : value;
}

QString TqzrDBdataset::GetDisplayText(const QString &FieldName, const QString &Mask)
{
    return FieldDisplayText(*Field(FieldName), Mask, false);
}

void TqzrDBdataset::GetPicture(QImage &Picture, const QString &FieldName)
{
    const Variant value = Field(FieldName)->Value();
    if (value.isNull())
        return;
    // A blob reads as text of one character per byte.
    QByteArray bytes = value.toText().toLatin1();
    // The buffer reads from bytes without owning it, so bytes must outlive the reader.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // Unrecognised content or a failed decode leaves the caller's image untouched; a caller that
    // reuses one QImage must clear it first to notice.
    if (reader.format().isEmpty())
        return;
    QImage image = reader.read();
    if (!image.isNull())
        Picture = std::move(image);
}

void TqzrDBdataset::GetRTF(QStringList &Destination, const QString &FieldName)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString text = Field(FieldName)->AsString();
    // One closing line end is removed, so "a\r\nb\r\n" gives two lines. Empty text gives an empty
    // list, where split alone would give one empty string.
    if (text.endsWith(u'\n'))
        text.chop(text.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    Destination = text.isEmpty() ? QStringList() : text.split(lineEnd);
}

void TqzrDBdataset::FillDataTree(std::vector<DataTreeNode> &Tree)
{
    TDataSet *dataset = Required();
    DataTreeNode node{objectName(), 0, {}};
    for (int i = 0; i < dataset->FieldCount(); ++i)
        node.Children.push_back(DataTreeNode{dataset->Fields(i)->FieldName(), 1, {}});
    Tree.push_back(std::move(node));
}

int TqzrDBdataset::FieldCount()
{
    return Required()->FieldCount();
}

QString TqzrDBdataset::FieldName(int Index)
{
    return Required()->Fields(Index)->FieldName();
}

TqzrDBdataset *AddDBDataset(const QString &Name, TDataSet *Dataset, TqzrReport *Report)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // Checked before anything is allocated, so a rejected name leaves the report unchanged.
    // "Orders_1" passes; "1Orders" and "My Orders" raise.
    if (!identifier.match(Name).hasMatch())
        throw Exception(ReportTexts::InvalidComponentName.arg(Name));
    auto *dataset = new TqzrDBdataset(Report);
    dataset->setObjectName(Name);
    // Name and source are both set before AddDataset, so the report receives a dataset that is
    // ready to use.
    dataset->SetDataset(Dataset);
    Report->AddDataset(dataset);
    return dataset;
}
