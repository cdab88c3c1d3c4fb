/*
 * Runs the designer; the inner block destroys the form before EndDesignerProgram is called, while
 * the application object that widgets need still exists.
 */
#include "designer/DesignerProgram.h"
#include "designer/TMainDesignerForm.h"
#include "designer/editors/RegisterActionEditors.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    RegisterActionEditors();
    StartDesignerProgram();
    int result = 0;
    {
        TMainDesignerForm form(QApplication::arguments().mid(1));
        form.show();
        result = QApplication::exec();
    }
    EndDesignerProgram();
    return result;
}
