#pragma once

#include <QString>

// Where the outside services that connector actions call are reached. They
// are settings the designer and the server share, so they live in section
// "Services" of "Shared.ini" in the product data folder:
// - "FortnoxUrl": the accounting service's API base, an address whose path
//   ends with "/3/";
// - "ProductCatalogueUrl": the public product catalogue's API base, which
//   request paths are appended to;
// - "OpenSolutionDataUrl", "OpenSolutionInventoryUrl": the endpoints of the
//   point-of-sale data and inventory services, and
//   "OpenSolutionDataNamespace", "OpenSolutionInventoryNamespace": their
//   namespace URIs (default "urn:OSDataService" and "urn:OS-Inventory");
// - "GatewayHost": the host of the customer's SOAP gateway (its endpoint is
//   plain HTTP on port 58080);
// - "ECommerceHost": the host of the e-commerce stock service (plain HTTP on
//   port 80, unless the setting names its own port: "host:8080"),
//   "ECommerceNamespaceHost" and "ECommerceSchemaHost": the hosts
//   of its namespace and schema URIs (empty: ECommerceHost's),
//   "ECommerceWsdlUrl": where its service description is read;
// - "FlexForceHost": the workforce service's API host, which also names its
//   types namespace.
// An address that is not set is empty: the call that needs it fails with
// ServiceAddresses::Required's error, which names the key.
struct ServiceAddresses
{
    QString FortnoxUrl;
    QString ProductCatalogueUrl;
    QString OpenSolutionDataUrl;
    QString OpenSolutionDataNamespace = QStringLiteral("urn:OSDataService");
    QString OpenSolutionInventoryUrl;
    QString OpenSolutionInventoryNamespace = QStringLiteral("urn:OS-Inventory");
    QString GatewayHost;
    QString ECommerceHost;
    QString ECommerceNamespaceHost;
    QString ECommerceSchemaHost;
    QString ECommerceWsdlUrl;
    QString FlexForceHost;

    // The settings of an ini file's section "Services"; a missing key or an
    // empty value keeps the default.
    static ServiceAddresses Read(const QString &iniFileName);
    // The program's settings: read from "Shared.ini" on first use, unless
    // Install set them before.
    static ServiceAddresses program();
    void Install() const;

    // The value, or an error naming the key when it is empty.
    static QString Required(const QString &value, const QString &key);
};
