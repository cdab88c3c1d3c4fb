#pragma once

// Sends the console one byte over the local socket "BrimvalePipe" in the
// product data folder and waits briefly for its one-byte answer. Without a
// console (or without an answer) nothing happens: the heartbeat never fails
// visibly and gives up after about 10 ms when nobody listens.
void SendHeartbeat(char Value);
