#pragma once

// Button sets, images and answers of the system's message dialog.
enum TMsgBoxButtons {
    mbbOK = 0,
    mbbOKCancel = 1,
    mbbYesNo = 2,
    mbbYesNoCancel = 3,
    mbbYesNoCancelAll = 4,
    mbbCancel = 5,
    mbbYesNoAll = 6,
};

enum TMsgBoxImages {
    mbiQuestion = 0,
    mbiWarning = 1,
    mbiError = 2,
    mbiInfo = 3,
};

// Modal results of the dialog's buttons.
enum TModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7,
    mrAll = 12,
};
