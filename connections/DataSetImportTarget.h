#pragma once

#include "connections/ImportDataset.h"
#include "platform/data/TDataSet.h"

#include <QHash>

// Imports into an open dataset. The keys of its rows are read once into an
// index of bookmarks, kept up to date as rows are appended, changed and
// deleted, so a row is found without walking the dataset.
class DataSetImportTarget : public TImportTarget
{
public:
    explicit DataSetImportTarget(TDataSet *Target);

    void Begin(const QStringList &KeyFields, bool Lookup) override;
    bool FindKey(const QList<Variant> &KeyValues) override;
    void AppendRow() override;
    void EditRow() override;
    void DeleteRow() override;
    void SetValue(const QString &Column, const Variant &Value) override;
    void PostRow() override;
    void CancelRow() override;
    void End() override {}

private:
    QString CurrentKeyText() const;
    void Forget(const QString &key, qint64 bookmark);

    TDataSet *m_target;
    QList<TField *> m_keyFields;
    bool m_lookup = false;
    // Bookmarks of the rows with each key, in dataset order.
    QHash<QString, QList<qint64>> m_index;
    QString m_foundKey;
    qint64 m_found = -1;
};
