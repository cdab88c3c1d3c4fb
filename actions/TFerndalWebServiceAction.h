#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"
#include "platform/xml/XmlDocument.h"

#include <QMutex>
#include <QStringList>

#include <functional>
#include <memory>

class FerndalParameters;
class THTTPRIO;
class fern_dal_arrival_servicePortType;
class retcha_query_utilityPortType;

// Calls one operation of the customer's goods-receiving services on its SOAP
// gateway per run. The operation's input is the parameters document, a
// template whose top element is "Parameters"; the answer becomes a new XML
// document under the root "Result", the action's value "XML". In the
// script's mock-up mode a filled MockupResponse is that document instead,
// and nothing is called.
class TFerndalWebServiceAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "FunctionToCall")
    Q_CLASSINFO("SecretProperties", "Password")
    Q_PROPERTY(QString Url MEMBER Url)
    Q_PROPERTY(QString UserName MEMBER UserName)
    Q_PROPERTY(QString Password MEMBER Password)
    Q_PROPERTY(TFerndalWebServiceFunctions FunctionToCall MEMBER FunctionToCall)
    Q_PROPERTY(QString Parameters MEMBER Parameters)
    Q_PROPERTY(QStringList MockupResponse MEMBER MockupResponse)

public:
    enum TFerndalWebServiceFunctions {
        fwsfGetpurchaseOrder,  // get_purchase_order_fl
        fwsfGetpurchaseOrders, // get_purchase_orders_fl
        fwsfReceiveArrival,    // receive_arrival_fl
        fwsfSetArrived,        // set_order_to_arrived
        fwsfQtyOnHand          // get_qty_onhand of the query utility
    };
    Q_ENUM(TFerndalWebServiceFunctions)

    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpFerndalWebService; }
    static int GetImageIndex() { return 19; }

    // Templates. An empty Url calls the gateway's default endpoint; the
    // user name and password are the transport's HTTP authentication.
    QString Url;
    QString UserName;
    QString Password;
    TFerndalWebServiceFunctions FunctionToCall = fwsfGetpurchaseOrder;
    QString Parameters;
    QStringList MockupResponse;

    void Execute() override;
    // "XML" (any letter case): the text of the result document.
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    const NameRules &GetNameRules() const override;

private:
    void CallService(const QString &url, const std::shared_ptr<THTTPRIO> &transport, XmlDocument &document);
    void BuildResult(const std::function<void(XmlDocument &)> &build);
    void GetPurchaseOrder(fern_dal_arrival_servicePortType &port, const FerndalParameters &parameters,
                          XmlNode &result);
    void GetPurchaseOrders(fern_dal_arrival_servicePortType &port, const FerndalParameters &parameters,
                           XmlNode &result);
    void ReceiveArrival(fern_dal_arrival_servicePortType &port, const FerndalParameters &parameters,
                        XmlNode &result);
    void SetArrived(fern_dal_arrival_servicePortType &port, const FerndalParameters &parameters, XmlNode &result);
    void QtyOnHand(retcha_query_utilityPortType &port, const FerndalParameters &parameters, XmlNode &result);
    void SetResult(std::unique_ptr<XmlDocument> document);

    mutable QMutex m_mutex;
    std::unique_ptr<XmlDocument> FResultDoc;
};
