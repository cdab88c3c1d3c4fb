#pragma once

#include "actions/ActionTexts.h"
#include "actions/IElsePredecessor.h"
#include "actions/TJuxActionBase.h"

#include <atomic>

// What the file and folder existence tests share: the named entry's
// existence, inverted by LogicalNot, decides whether the children run; when
// they do not and NotFoundMessage is set, the action fails with it. The log
// tells the real state whatever LogicalNot says, and a following Else reads
// the outcome. The classes publish the properties themselves, in their
// stored order.
class TExistenceTestAction : public TJuxContainerBase, public IElsePredecessor
{
    Q_OBJECT

public:
    using TJuxContainerBase::TJuxContainerBase;

    QString NotFoundMessage;
    bool LogicalNot = false;

    void Execute() override;
    bool Condition() const override { return FCondition; }
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;

protected:
    // The template that names the tested entry.
    virtual QString NameTemplate() const = 0;
    virtual bool Exists(const QString &path) const = 0;
    // "file %1 exists" and the like.
    virtual QString ExistsText() const = 0;
    virtual QString MissingText() const = 0;
    // The validation line of an empty name.
    virtual QString DefineNameText() const = 0;

private:
    std::atomic<bool> FCondition{false};
};
