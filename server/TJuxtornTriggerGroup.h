#pragma once

#include "platform/streaming/Component.h"

#include <atomic>
#include <memory>
#include <vector>

class TJuxtornServerFile;
class TJuxtornTrigger;

// A named group of triggers in the trigger file: the component name is the
// group's name. The group shares its triggers with the trigger file's flat
// list (and with any run of them).
class TJuxtornTriggerGroup : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(bool Expanded MEMBER Expanded)

public:
    Q_INVOKABLE explicit TJuxtornTriggerGroup(QObject *owner = nullptr);
    ~TJuxtornTriggerGroup() override;

    QString Name() const { return objectName(); }

    // Whether the console shows the group opened.
    bool Expanded = false;

    const std::vector<std::shared_ptr<TJuxtornTrigger>> &Triggers() const { return m_triggers; }
    TJuxtornServerFile *ServerFile() const { return m_serverFile.load(); }

    // Appends the trigger to the group and to the trigger file's flat list.
    void Add(std::shared_ptr<TJuxtornTrigger> Item);
    // As Add, but at position idx of the group (the flat list still
    // receives it at the end).
    void Insert(int idx, std::shared_ptr<TJuxtornTrigger> Item);
    // Takes the trigger out of the group and out of the flat list; it is
    // freed when no one else holds it.
    void Remove(TJuxtornTrigger *Item);

    QList<TComponent *> streamedChildren() const override;
    void readChild(TComponent *child) override;

private:
    friend class TJuxtornServerFile;

    std::vector<std::shared_ptr<TJuxtornTrigger>> m_triggers;
    std::atomic<TJuxtornServerFile *> m_serverFile{nullptr};
};
