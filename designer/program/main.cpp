#include "designer/DesignerFileDialogs.h"
#include "designer/DesignerProgram.h"
#include "designer/TMainDesignerForm.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    StartDesignerProgram();
    // Save dialogs that complete a typed name before they ask about
    // overwriting it.
    InstallFileDialogs(std::make_unique<DesignerFileDialogs>());
    int result = 0;
    {
        TMainDesignerForm form(QApplication::arguments().mid(1));
        form.show();
        result = QApplication::exec();
    }
    EndDesignerProgram();
    return result;
}
