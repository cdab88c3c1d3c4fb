#pragma once

#include <QObject>
#include <QStringList>

// The sample mobile-app request that the designer builds a request from
// while no real one is given. Fields holds lines of name=value.
class TRequest : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "UpdateRow")
    Q_PROPERTY(QString RequestType MEMBER RequestType)
    Q_PROPERTY(QString DatabaseId MEMBER DatabaseId)
    Q_PROPERTY(QString SearchPhrase MEMBER SearchPhrase)
    Q_PROPERTY(QString SearchColumn MEMBER SearchColumn)
    Q_PROPERTY(QString SearchScript MEMBER SearchScript)
    Q_PROPERTY(bool UpdateRow MEMBER UpdateRow)
    Q_PROPERTY(QString UpdateKey MEMBER UpdateKey)
    Q_PROPERTY(QStringList Fields MEMBER Fields)

public:
    explicit TRequest(QObject *parent = nullptr);

    // Copies every property.
    void Assign(const TRequest &Source);

    QString RequestType;
    QString DatabaseId;
    QString SearchPhrase;
    QString SearchColumn;
    QString SearchScript;
    bool UpdateRow = false;
    QString UpdateKey;
    QStringList Fields;
};
