#pragma once

#include "designer/editors/FtpConnectionPage.h"
#include "designer/editors/TActionEditFrame.h"

#include <memory>

class QLineEdit;
class QPushButton;

// The base of the FTP download, upload and delete editors: the "Details"
// page with the section "File" (the members add their fields) and the
// shared "Connection" page. A new action offers to copy another FTP
// action's connection settings.
class TEditorFormFtp : public TActionEditFrame
{
    Q_OBJECT

public:
    std::unique_ptr<FtpConnectionPage> Connection;
    QLineEdit *eSource = nullptr;
    QLineEdit *eDestination = nullptr;

protected:
    explicit TEditorFormFtp(QWidget *parent);

    // A "label box ..." line on the details page; the button calls browse.
    QLineEdit *AddPathField(const QString &name, const QString &label, const QString &buttonName,
                            const std::function<void()> &browse);
    void BrowseRemote(QLineEdit *field);
    void BrowseLocal(QLineEdit *field);

    EditorBindings Bindings() const override;
    void SetNewActionDefaults() override;

private:
    QWidget *m_details;
};

class TEditorFormFtpDownload : public TEditorFormFtp
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormFtpDownload(QWidget *parent = nullptr);
};

class TEditorFormFtpUpload : public TEditorFormFtp
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormFtpUpload(QWidget *parent = nullptr);
};

class TEditorFormFtpDelete : public TEditorFormFtp
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormFtpDelete(QWidget *parent = nullptr);

protected:
    EditorBindings Bindings() const override;
};

// The FTP files iterator's editor: "Details" with the remote folder under
// "Files", and the shared "Connection" page.
class TEditorFormFtpFiles : public TActionEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormFtpFiles(QWidget *parent = nullptr);

    std::unique_ptr<FtpConnectionPage> Connection;
    QLineEdit *eSource = nullptr;

protected:
    EditorBindings Bindings() const override;
    void SetNewActionDefaults() override;
};
