/*
 * Checks how script actions adjust their text properties when another action or a parameter is
 * renamed, and when they report that they reference a name. The first test reads the rules a class
 * declares and verifies that its behaviour matches them; the second compares the declared rules
 * with a fixed table. They complement each other: a wrong rule that is followed faithfully passes
 * the first, and a correct rule that is ignored passes the second. The third covers list
 * properties, which the first does not collect. Each test registers the classes before it creates
 * objects by name.
 */
#include "ActionTestSupport.h"

#include "actions/TJuxActionBase.h"
#include "platform/streaming/ClassRegistry.h"

#include <QMetaProperty>

#include <memory>

namespace {

// Finds the rules through whichever of the three bases the action derives from. A failed cast
// gives null and moves on to the next base, and the last one is taken for granted, so a class on a
// new kind of base needs its own branch here. The result is a reference, so callers keep the
// action alive while they use it.
const NameRules &rulesOf(TJuxScriptAction *action)
{
    if (auto *plain = dynamic_cast<TJuxActionBase *>(action))
        return plain->GetNameRules();
    if (auto *iterator = dynamic_cast<TJuxIteratorBase *>(action))
        return iterator->GetNameRules();
    return dynamic_cast<TJuxContainerBase *>(action)->GetNameRules();
}

// The text properties of the action other than the base's.
QStringList ownTextProperties(const QObject *action)
{
    QStringList names;
    const QMetaObject *meta = action->metaObject();
    // Qt numbers properties through the whole inheritance chain, base classes first. Starting at
    // the count of TJuxScriptAction therefore skips its properties and those of QObject, but keeps
    // the ones added by classes between it and the concrete action. If the base had 5 properties,
    // indexes 0 to 4 would be skipped.
    for (int i = TJuxScriptAction::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        // Only properties of exactly type QString are taken. A QStringList such as SearchFields is
        // left out, because the sample is a single text; ListPropertiesRenameEveryLine covers that
        // kind.
        if (meta->property(i).metaType().id() == QMetaType::QString)
            names.append(QLatin1String(meta->property(i).name()));
    }
    return names;
}

// Each piece separates one rule from another: Old before a dot, Old inside the longer word MyOld,
// Old after a percent sign, Par between percent signs, Par on its own, and Old at the end without
// a dot. Changing this text means rewriting the expected results in the two functions below.
const QString Sample = QStringLiteral("Old.Value+MyOld.Value %Old.Id% %Par% Par Old");

// The results are written out by hand instead of being computed, so the test does not repeat the
// replacement logic it checks. They are the outcome of renaming Old to New in Sample.
QString expectedAfterActionRename(NameRule::ActionRename rule)
{
    switch (rule) {
    case NameRule::KeepForAction:
        return Sample;
    // The name must stand as a whole word before the dot: Old.Value and %Old.Id% change,
    // MyOld.Value does not, and neither does the last Old, which has no dot.
    case NameRule::ReplaceNameDot:
        return "New.Value+MyOld.Value %New.Id% %Par% Par Old";
    // A plain replacement of "Old." that ignores word borders, so MyOld.Value turns into
    // MyNew.Value. The last Old stays, since no dot follows it.
    case NameRule::PlainDot:
        return "New.Value+MyNew.Value %New.Id% %Par% Par Old";
    // Only the name between an opening percent sign and a dot counts, so %Old.Id% is the single
    // piece that changes.
    case NameRule::PercentDot:
        return "Old.Value+MyOld.Value %New.Id% %Par% Par Old";
    // Replaces the name wherever it occurs, with or without a dot. This is the only rule here that
    // also changes the last word of the sample.
    case NameRule::PlainAction:
        return "New.Value+MyNew.Value %New.Id% %Par% Par New";
    // Changes a property only if its entire text is the name. Sample is longer and stays as it is;
    // the case that does match is tested separately with the value "Old".
    case NameRule::WholeValue:
        return Sample;
    }
    // Reached only for a rule value without a case above. The empty text then differs from the
    // property's content, so a newly added rule shows up as a failing test until its result is
    // written here.
    return {};
}

// The counterpart for renaming the parameter Par to Arg. Neither rule may touch the Old pieces,
// which is why they appear unchanged in each result.
QString expectedAfterParameterRename(NameRule::ParameterRename rule)
{
    switch (rule) {
    case NameRule::KeepForParameter:
        return Sample;
    // Replaces the bare name too, so both %Par% and the single Par become Arg.
    case NameRule::PlainName:
        return "Old.Value+MyOld.Value %Old.Id% %Arg% Arg Old";
    // Needs the percent signs on both sides: %Par% becomes %Arg%, while the single Par remains.
    // That one word is the whole difference from PlainName.
    case NameRule::PercentName:
        return "Old.Value+MyOld.Value %Old.Id% %Arg% Par Old";
    }
    return {};
}

} // namespace

// One table for every class: each text property follows the rule its class
// declares, and a property without a rule is never touched.
TEST(NameRules, EveryClassRenamesAndReferencesByItsDeclaredRules)
{
    // Has to come first, because the names and the objects below are looked up among the
    // registered classes.
    RegisterActionClasses();
    for (const QString &className : ActionClassNames()) {
        SCOPED_TRACE(className.toStdString());
        // The registry hands out a new object, which the test owns and deletes at the end of each
        // round. The action and its rules are used only within that round.
        std::unique_ptr<QObject> object(ClassRegistry::create(className));
        auto *action = qobject_cast<TJuxScriptAction *>(object.get());
        // A fatal check: the rest of the loop works on this pointer, so the test stops at the
        // first class that is not a script action.
        ASSERT_NE(action, nullptr);
        const NameRules &rules = rulesOf(action);
        for (const QString &property : ownTextProperties(action)) {
            SCOPED_TRACE(property.toStdString());
            const QByteArray name = property.toLatin1();
            // Stays null when the class declares nothing for this property. The checks below then
            // expect the neutral rules, KeepForAction, KeepForParameter and NotReferenced, so a
            // property that changes without a declared rule is caught.
            const NameRule *rule = nullptr;
            for (const NameRule &candidate : rules) {
                // Compares a QByteArray with a C string, so the characters are compared and not
                // the addresses.
                if (name == candidate.Property)
                    rule = &candidate;
            }
            // References looks at the action as a whole. Default texts, or the "MyOld.Value" that
            // the previous round left in another property, could make it answer true for the wrong
            // reason, so all text properties are emptied before the one under test is filled.
            for (const QString &text : ownTextProperties(action))
                action->setProperty(text.toLatin1(), QString());
            action->setProperty(name, Sample);
            action->RenameAction("Old", "New");
            EXPECT_EQ(action->property(name).toString(),
                      expectedAfterActionRename(rule ? rule->OnAction : NameRule::KeepForAction));
            // The sample is set again because the action rename may already have turned Old into
            // New, while the expected parameter results start from the untouched text.
            action->setProperty(name, Sample);
            action->RenameParameter("Par", "Arg");
            EXPECT_EQ(action->property(name).toString(),
                      expectedAfterParameterRename(rule ? rule->OnParameter : NameRule::KeepForParameter));
            // A value that is exactly the old name.
            action->setProperty(name, "Old");
            // Here the rules that need a dot find nothing to replace, as "Old" has none.
            // WholeValue matches because the text equals the name, and PlainAction because it
            // replaces any occurrence; these two give "New" and the others keep "Old".
            action->RenameAction("Old", "New");
            const NameRule::ActionRename onAction = rule ? rule->OnAction : NameRule::KeepForAction;
            EXPECT_EQ(action->property(name).toString(),
                      onAction == NameRule::WholeValue || onAction == NameRule::PlainAction ? "New" : "Old");

            // How a property is searched is declared separately from how it is renamed, so a
            // property can be rewritten without counting as a reference, or count as one without
            // being rewritten.
            const NameRule::Reference reference = rule ? rule->Referenced : NameRule::NotReferenced;
            const bool plainText = reference == NameRule::ContainsText;
            action->setProperty(name, Sample);
            // Sample contains "Old." as a whole word, which is enough for ContainsNameDot.
            // EqualsName does not match, because the sample holds more than the name.
            EXPECT_EQ(action->References("Old"), reference == NameRule::ContainsNameDot || plainText);
            // Tells the two searching rules apart. ContainsNameDot would need "Old.Value" followed
            // by another dot, which the sample does not have, whereas ContainsText finds the
            // characters as they stand.
            EXPECT_EQ(action->References("Old.Value"), plainText);
            action->setProperty(name, "Old");
            // With the bare name the roles change: ContainsNameDot finds no dot and answers false,
            // while EqualsName now matches. ContainsText is true in both cases.
            EXPECT_EQ(action->References("Old"), reference == NameRule::EqualsName || plainText);
            // Upper and lower case matter under each of the rules, even for ContainsText.
            EXPECT_FALSE(action->References("old"));
            action->setProperty(name, "MyOld.Value");
            // The name inside a longer word is no reference for ContainsNameDot. A property with
            // PlainDot would still be rewritten here, to MyNew.Value, so renaming can reach
            // further than References reports.
            EXPECT_EQ(action->References("Old"), plainText);
        }
    }
}

// Pins the declared rules of each class to a fixed table, so that changing a rule in a class must
// be repeated here deliberately. What the rules do to a text is checked by the test above.
TEST(NameRules, RulesPerClass)
{
    // One class with the rules it is expected to declare, in the order in which it declares them.
    struct Case
    {
        // The name the class is registered under. The registry must be able to create it, because
        // the rules are read from a real object.
        const char *className;
        // An empty list is an expectation too: it demands that the class declares no rules, and a
        // rule added to such a class fails the size check.
        QList<NameRule> rules;
    };
    // Each rule reads as property, action rename, parameter rename, reference. For TIfAction,
    // renaming Old turns Old.Value in Expression into New.Value but leaves MyOld.Value.
    // TAbortAction's Message is never rewritten but still counts as a reference. AssignResultTo
    // holds a bare name, so it uses EqualsName; in TExpressionAction it changes only as a whole,
    // while PlainAction in TOperationAction would also turn MyOld into MyNew. A new action class
    // needs a row here.
    const Case cases[] = {
        {"TIfAction", {{"Expression", NameRule::ReplaceNameDot, NameRule::PlainName, NameRule::ContainsNameDot}}},
        {"TSwitchAction", {{"Expression", NameRule::ReplaceNameDot, NameRule::PlainName, NameRule::ContainsNameDot}}},
        {"TCaseAction", {{"Expression", NameRule::ReplaceNameDot, NameRule::PlainName, NameRule::ContainsNameDot}}},
        {"TWhileLoopAction", {{"Expression", NameRule::ReplaceNameDot, NameRule::PlainName, NameRule::ContainsNameDot}}},
        {"TRegExAction", {{"Pattern", NameRule::PlainDot, NameRule::PlainName, NameRule::ContainsNameDot}}},
        {"TCompareAction",
         {{"Value1", NameRule::PlainDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Value2", NameRule::PlainDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TTokenizeAction",
         {{"Input", NameRule::PlainDot, NameRule::PlainName, NameRule::ContainsNameDot},
          {"Token", NameRule::PlainDot, NameRule::PlainName, NameRule::ContainsNameDot}}},
        {"TAbortAction", {{"Message", NameRule::KeepForAction, NameRule::KeepForParameter, NameRule::ContainsNameDot}}},
        {"TStopAction", {{"Message", NameRule::KeepForAction, NameRule::KeepForParameter, NameRule::ContainsNameDot}}},
        {"TExpressionAction",
         {{"Expression", NameRule::ReplaceNameDot, NameRule::PlainName, NameRule::ContainsNameDot},
          {"AssignResultTo", NameRule::WholeValue, NameRule::KeepForParameter, NameRule::EqualsName}}},
        {"TOperationAction",
         {{"Value1", NameRule::PlainDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Value2", NameRule::PlainDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"AssignResultTo", NameRule::PlainAction, NameRule::KeepForParameter, NameRule::EqualsName}}},
        {"TIsNullAction", {{"Variable", NameRule::PlainDot, NameRule::PlainName, NameRule::ContainsNameDot}}},
        {"TVariableAction", {}},
        {"TGroupAction", {}},
        {"TTryAction", {}},
        {"TCatchAction", {}},
        {"TFinallyAction", {}},
        {"TFunctionAction", {}},
        {"TElseAction", {}},
        {"TBreakAction", {}},
        {"TExitAction", {}},
        {"TDbTableAction",
         {{"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"TableName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TDbSearchAction",
         {{"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"TableName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"SearchFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TDbSelectAction",
         {{"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"SQL", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Params", NameRule::PercentDot, NameRule::KeepForParameter, NameRule::NotReferenced}}},
        {"TDbExecuteAction",
         {{"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"SQL", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Params", NameRule::PercentDot, NameRule::KeepForParameter, NameRule::NotReferenced}}},
        {"TDbInsertAction",
         {{"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"TableName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"AddFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TDbUpdateAction",
         {{"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"TableName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"KeyFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"UpdateFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TDbDeleteAction",
         {{"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"TableName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"KeyFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TDbEmptyTableAction",
         {{"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"TableName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TDbCloseDatabaseAction", {{"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TTableToMobileAppAction",
         {{"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"TableName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TSearchForMobileAppAction",
         {{"Database", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"TableName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"SearchFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TAddToResponseAction",
         {{"RowId", NameRule::PercentDot, NameRule::KeepForParameter, NameRule::NotReferenced},
          {"VarsToFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TRequestLinesAction", {}},
        {"TClearResponseAction", {}},
        {"TLogAction", {{"Value", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TReadKeyAction",
         {{"Key", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Values", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"AssignResultTo", NameRule::WholeValue, NameRule::KeepForParameter, NameRule::EqualsName}}},
        {"TSettingsFileAction", {}},
        {"TReadIniAction",
         {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Section", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Key", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"AssignResultTo", NameRule::WholeValue, NameRule::KeepForParameter, NameRule::EqualsName}}},
        {"TWriteIniAction",
         {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Section", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Key", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Value", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TWriteToFileAction",
         {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Text", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TReadFromFileAction",
         {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TFilesAction", {{"Source", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TExtractFilePartAction",
         {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TFileExistsAction", {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TFolderExistsAction", {{"Folder", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TCreateFolderAction", {{"Folder", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TCopyFileAction",
         {{"Source", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Destination", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TDeleteFileAction", {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TXmlObjectAction",
         {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Variable", NameRule::PercentDot, NameRule::PercentName, NameRule::NotReferenced}}},
        {"TFortnoxObjectAction",
         {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Variable", NameRule::PercentDot, NameRule::PercentName, NameRule::NotReferenced},
          {"AccessToken", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"ClientSecret", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TFortnoxSaveAction",
         {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Variable", NameRule::PercentDot, NameRule::PercentName, NameRule::NotReferenced}}},
        {"TOpenSolutionObjectAction",
         {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Variable", NameRule::PercentDot, NameRule::PercentName, NameRule::NotReferenced},
          {"ApiKey", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TOpenSolutionSaveAction",
         {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Variable", NameRule::PercentDot, NameRule::PercentName, NameRule::NotReferenced}}},
        {"TECommerceObjectAction",
         {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Variable", NameRule::PercentDot, NameRule::PercentName, NameRule::NotReferenced},
          {"Parameters", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        // The path items follow their own rules (see the XML actions' tests).
        {"TXmlReadAction", {}},
        {"TXmlIteratorAction",
         {{"Path", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TXmlWriteAction", {}},
        {"TJsonObjectAction",
         {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Variable", NameRule::PercentDot, NameRule::PercentName, NameRule::NotReferenced}}},
        {"TOpenCartObjectAction",
         {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Variable", NameRule::PercentDot, NameRule::PercentName, NameRule::NotReferenced},
          {"Domain", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"SecretKey", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Param", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TOpenCartSaveAction",
         {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Variable", NameRule::PercentDot, NameRule::PercentName, NameRule::NotReferenced}}},
        {"TSystembolagetObjectAction",
         {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Variable", NameRule::PercentDot, NameRule::PercentName, NameRule::NotReferenced},
          {"Param", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        // The path items follow their own rules (see the JSON actions' tests).
        {"TJsonReadAction", {}},
        {"TJsonIteratorAction",
         {{"Path", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TJsonWriteAction", {}},
        {"TExcelObjectAction",
         {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        // The cell items follow their own rules (see the spreadsheet actions' tests).
        {"TExcelReadAction", {}},
        {"TExcelWriteAction", {}},
        {"TLockAction", {}},
        {"TCallScriptAction", {{"Parameters", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        // Every template setting of the cloud database storage actions; an
        // update's unique id is only looked at by References.
        {"TCdsTableAction",
         {{"Server", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"DatabaseId", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"UserName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Password", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TCdsContainsAction",
         {{"Server", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"DatabaseId", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"UserName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Password", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"SearchFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TCdsEqualAction",
         {{"Server", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"DatabaseId", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"UserName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Password", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"SearchFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TCdsNotEqualAction",
         {{"Server", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"DatabaseId", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"UserName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Password", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"SearchFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TCdsFindAction",
         {{"Server", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"DatabaseId", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"UserName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Password", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"SearchFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TCdsDistinctAction",
         {{"Server", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"DatabaseId", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"UserName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Password", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Field", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TCdsMaxAction",
         {{"Server", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"DatabaseId", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"UserName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Password", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Field", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TCdsAddAction",
         {{"Server", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"DatabaseId", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"UserName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Password", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"AddFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TCdsUpdateAction",
         {{"Server", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"DatabaseId", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"UserName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Password", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"UpdateFields", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"UniqueId", NameRule::KeepForAction, NameRule::KeepForParameter, NameRule::ContainsNameDot}}},
        {"TCdsDeleteAction",
         {{"Server", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"DatabaseId", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"UserName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Password", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"UniqueId", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TKillTaskAction", {{"TaskName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TCmdAction", {{"Command", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TJavaScriptAction", {{"Script", NameRule::PlainDot, NameRule::PlainName, NameRule::ContainsNameDot}}},
        {"TNiceLabelAction", {}},
        {"TDymoLabelAction", {}},
        {"THttpAction",
         {{"Address", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
          {"Body", NameRule::PercentDot, NameRule::PercentName, NameRule::NotReferenced}}},
        {"TTcpIpAction",
         {{"Host", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
          {"Cmd", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText}}},
        {"TFTPFilesAction",
         {{"Host", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
          {"Username", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
          {"Password", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
          {"Directory", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText}}},
        {"TFTPUploadAction",
         {{"Host", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
          {"Username", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
          {"Password", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
          {"Source", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
          {"Destination", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText}}},
        {"TFTPDownloadAction",
         {{"Host", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
          {"Username", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
          {"Password", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
          {"Source", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
          {"Destination", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText}}},
        {"TFTPDeleteAction",
         {{"Host", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
          {"Username", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
          {"Password", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
          {"Source", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText}}},
        {"TQRCodeAction",
         {{"Code", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TResizeImageAction", {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        // The file name references the action wherever the name occurs.
        {"TBase64EncodeAction", {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText}}},
        {"TSleepAction", {}},
        {"TSaveImageAction", {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        {"TSendFileAction", {{"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        // The filter is used as written.
        {"TOpenDialogAction", {}},
        // The queries of the datasets follow renames too (see the report
        // action's own test); references look at the outputs only.
        {"TReportAction",
         {{"PdfFile", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"PrinterName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        // Every text follows an action's rename; the copy lists take no part
        // in parameter renames and references.
        {"TSendMailAction",
         {{"Host", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"UserName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Password", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Sender", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"SendTo", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Cc", NameRule::PercentDot, NameRule::KeepForParameter, NameRule::NotReferenced},
          {"Bcc", NameRule::PercentDot, NameRule::KeepForParameter, NameRule::NotReferenced},
          {"Subject", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Attach", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Body", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        // Sender takes no part in renames and references.
        {"TSendSmsAction",
         {{"UserName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Password", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Number", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
          {"Body", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        // The address and the credentials take no part.
        {"TFerndalWebServiceAction",
         {{"Parameters", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
        // The address and the key take no part.
        {"TFlexForceAction",
         {{"Parameters", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot}}},
    };
    // Done here as well, so that this test does not depend on another one having run before it.
    // Both ActionClassNames and the registry are used below.
    RegisterActionClasses();
    // Every class is in the table (the call-function action renames its
    // lines itself: see its own test).
    QStringList listed;
    // Collects the names first, so that the next loop can look for registered classes missing from
    // the table. The loop over the table alone would never notice them.
    for (const Case &test : cases)
        listed.append(test.className);
    // Uses EXPECT and prints the class name, so one run lists all the classes that still lack a
    // row instead of stopping at the first.
    for (const QString &className : ActionClassNames())
        EXPECT_TRUE(listed.contains(className) || className == "TCallFunctionAction") << className.toStdString();
    for (const Case &test : cases) {
        // Names the class in each failure message; the checks below would otherwise show only an
        // index and two rule values.
        SCOPED_TRACE(test.className);
        // A new object for each row, deleted at the end of the round. It must outlive the
        // reference to its rules taken on the next line.
        std::unique_ptr<QObject> object(ClassRegistry::create(test.className));
        const NameRules &rules = rulesOf(qobject_cast<TJuxScriptAction *>(object.get()));
        // Fatal because the loop below uses one index for both lists. With 3 declared rules and 2
        // in the table, index 2 would run past the table's row. It also catches a rule that was
        // added to or removed from the class.
        ASSERT_EQ(rules.size(), test.rules.size());
        // Rules are matched by position, not by property name, so the same rules in another order
        // fail as well. Keep the order of a table row equal to that in the class.
        for (qsizetype i = 0; i < rules.size(); ++i) {
            // Compares the characters of the two C strings; a plain EXPECT_EQ would compare their
            // addresses, which may differ for equal names.
            EXPECT_STREQ(rules[i].Property, test.rules[i].Property);
            // The three parts are checked one by one, so a failure shows whether the action
            // rename, the parameter rename or the reference search differs.
            EXPECT_EQ(rules[i].OnAction, test.rules[i].OnAction);
            EXPECT_EQ(rules[i].OnParameter, test.rules[i].OnParameter);
            EXPECT_EQ(rules[i].Referenced, test.rules[i].Referenced);
        }
    }
}

// A list property follows its rule line by line and keeps its lines.
TEST(NameRules, ListPropertiesRenameEveryLine)
{
    // The class is created by name on the next line, so it has to be registered by then, also when
    // this test runs alone.
    RegisterActionClasses();
    // This class is used because its SearchFields is a list with PercentDot, PercentName and
    // ContainsNameDot, as the table above states.
    std::unique_ptr<QObject> object(ClassRegistry::create("TDbSearchAction"));
    auto *action = qobject_cast<TJuxScriptAction *>(object.get());
    // Covers a line with an action reference, a line with nothing after the equals sign, and a
    // line with both an action reference and a parameter.
    const QStringList lines{"Name=%Old.Name%", "Note=", "Id=%Old.Id% %Par%"};
    action->setProperty("SearchFields", lines);
    // One matching line is enough for the list to count as a reference; here the first and the
    // third contain "Old.".
    EXPECT_TRUE(action->References("Old"));
    // Name does occur in the first line, before the equals sign and as the part after the dot, but
    // nowhere with a dot behind it. A field name is therefore not mistaken for an action.
    EXPECT_FALSE(action->References("Name"));
    // Both renames work on the same list without being reset in between. They do not disturb each
    // other, as one looks for %Old. and the other for %Par%.
    action->RenameAction("Old", "New");
    action->RenameParameter("Par", "Arg");
    // The third line went through both steps: %Old.Id% %Par% became %New.Id% %Par% and then
    // %New.Id% %Arg%. The texts before the equals signs and the line without a value are
    // unchanged, and the order is kept.
    EXPECT_EQ(action->property("SearchFields").toStringList(),
              (QStringList{"Name=%New.Name%", "Note=", "Id=%New.Id% %Arg%"}));
    // Renaming an action that no line mentions must leave the list at three lines, so the line
    // without a value may not get lost when the list is processed.
    action->RenameAction("Missing", "Other");
    EXPECT_EQ(action->property("SearchFields").toStringList().size(), 3);
}
