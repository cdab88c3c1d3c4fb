// Node-RED as a peer of the HTTP benchmark: the flow only, on loopback, no
// editor or admin API, nothing written back, little logging.
module.exports = {
    uiHost: "127.0.0.1",
    httpAdminRoot: false,
    httpNodeRoot: "/",
    httpStatic: false,
    diagnostics: { enabled: false, ui: false },
    runtimeState: { enabled: false, ui: false },
    telemetry: { enabled: false, updateNotification: false },
    credentialSecret: false,
    logging: { console: { level: "warn", metrics: false, audit: false } },
    functionExternalModules: false,
    exportGlobalContextKeys: false
};
