#pragma once

#include "designer/editors/TEditorFormDocumentValues.h"

// The base of the JSON read, iterator and write editors. Reading, a row is
// the path and the variable name (kept with the row, no column); writing,
// the path, the value and the name of its type ("String", "Number",
// "Bool", "Object", "Array", "Null": position = the value type's ordinal).
class TEditorFormJson : public TEditorFormDocumentValues
{
    Q_OBJECT

public:
    explicit TEditorFormJson(QWidget *parent = nullptr, bool forWrite = false);

protected:
    QTreeWidgetItem *RowFromValue(QObject *value) const override;
    void ValueFromRow(const QTreeWidgetItem *row, QObject *value) const override;
    bool DefineRow(QTreeWidgetItem *row, QObject *object) override;
    QList<QTreeWidgetItem *> MultiAddRows(QObject *object) override;
};

class TEditorFormJsonRead : public TEditorFormJson
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormJsonRead(QWidget *parent = nullptr);
};

// Adds the iterator's path (only an array may be picked) and "Sub
// iterator"; every value's path must begin with the iterator's.
class TEditorFormJsonIterator : public TEditorFormJson
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormJsonIterator(QWidget *parent = nullptr);
    QString GetBasePath() const override;

protected:
    void PathClick() override;
};

class TEditorFormJsonWrite : public TEditorFormJson
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormJsonWrite(QWidget *parent = nullptr);
};
