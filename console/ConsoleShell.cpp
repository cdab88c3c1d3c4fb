/*
 * Starts the designer and opens script folders; script names go through StoredPath first.
 */
#include "console/ConsoleShell.h"

#include "console/ConsoleTexts.h"
#include "core/files/FileUtils.h"
#include "core/files/StoredPath.h"
#include "core/gui/ShellOpen.h"

bool StartDesigner(const QString &Argument)
{
    // One argument, no shell: a file name never becomes a command.
    return CurrentShellOpen().StartDetached(AppPath() + ConsoleTexts::DesignerProgram, {Argument}, AppPath());
}

bool EditProject(const QString &ScriptFileName)
{
    // Resolved here, since StartDesigner passes its argument on unchanged.
    return StartDesigner(StoredPath(ScriptFileName));
}

bool NewProject()
{
    // A plain word and not a path, hence no StoredPath.
    return StartDesigner(ConsoleTexts::NewProjectArgument);
}

bool ShowProjectInFolder(const QString &ScriptFileName)
{
    return ShowFileInFolder(StoredPath(ScriptFileName));
}
