#pragma once

#include "designer/editors/TEditorFormDocumentValues.h"

// The base of the XML read, iterator and write editors: a row is the path,
// the attribute (empty for the node's own value) and the variable name to
// read into (kept with the row, no column) or the value to write.
class TEditorFormXml : public TEditorFormDocumentValues
{
    Q_OBJECT

public:
    explicit TEditorFormXml(QWidget *parent = nullptr, bool forWrite = false);

protected:
    QTreeWidgetItem *RowFromValue(QObject *value) const override;
    void ValueFromRow(const QTreeWidgetItem *row, QObject *value) const override;
    bool DefineRow(QTreeWidgetItem *row, QObject *object) override;
    QList<QTreeWidgetItem *> MultiAddRows(QObject *object) override;
};

class TEditorFormXmlRead : public TEditorFormXml
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormXmlRead(QWidget *parent = nullptr);
};

// Adds the iterator's path (picked from the document) and "Sub iterator";
// every value's path must begin with the iterator's.
class TEditorFormXmlIterator : public TEditorFormXml
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormXmlIterator(QWidget *parent = nullptr);
    QString GetBasePath() const override;

protected:
    void PathClick() override;
};

class TEditorFormXmlWrite : public TEditorFormXml
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormXmlWrite(QWidget *parent = nullptr);
};
