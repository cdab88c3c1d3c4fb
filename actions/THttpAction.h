#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

#include <QMutex>
#include <QStringList>

struct HttpRequest;
struct HttpResponse;

// Sends one HTTP request and keeps the answer's body, status code and
// header lines as its values "Value", "ResponseCode" and "ResponseHeaders".
// Both clients run on the program's libcurl transport; they differ in how
// they treat cookies and statuses (see Execute).
class THttpAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Method, ContentType")
    Q_PROPERTY(QString Address MEMBER Address)
    Q_PROPERTY(QString Body MEMBER Body)
    Q_PROPERTY(THttpMethod Method MEMBER Method)
    Q_PROPERTY(QStringList Headers MEMBER Headers)
    Q_PROPERTY(bool UseCookies MEMBER UseCookies)
    Q_PROPERTY(bool UseSystemClient MEMBER UseSystemClient)
    Q_PROPERTY(QString ContentType MEMBER ContentType)
    Q_PROPERTY(QString Accept MEMBER Accept)
    Q_PROPERTY(QString Charset MEMBER Charset)
    Q_PROPERTY(QStringList MockupResponse MEMBER MockupResponse)

public:
    enum THttpMethod { hmGet, hmPost, hmPut, hmDelete };
    Q_ENUM(THttpMethod)

    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpHttp; }
    static int GetImageIndex() { return 29; }

    // Templates: the URL and the body of POST and PUT.
    QString Address;
    QString Body;
    THttpMethod Method = hmGet;
    // "Name=value" lines; the value part is a template, the name is sent as
    // written.
    QStringList Headers;
    bool UseCookies = false;
    bool UseSystemClient = false;
    QString ContentType = QStringLiteral("application/json");
    QString Accept = QStringLiteral("application/json");
    QString Charset = QStringLiteral("utf-8");
    QStringList MockupResponse;

    void Execute() override;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void PrepareDesignTimeValue() override { Execute(); }
    void Validate() override;
    const NameRules &GetNameRules() const override;

private:
    HttpRequest BuildRequest(const QString &url) const;
    void RunDefaultClient(const QString &url, HttpRequest &request);
    void RunSystemClient(const QString &url, HttpRequest &request);
    // Keeps the answer body as "Value" and logs success.
    void Succeed(const QString &url, const HttpResponse &response);
    void Store(int code, const QString &headers);
    void StoreValue(const QString &value);

    mutable QMutex m_mutex;
    QString FValue;
    int FResponseCode = 0;
    QString FResponseHeaders;
};
