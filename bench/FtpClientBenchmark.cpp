// Uploads one local file to an FTP server and downloads it again through
// the program's FTP client, on one connection, as the FTP actions do; prints
// the seconds each took. bench/ftpclient/run compares it with curl's
// command line on the same file and server.
//
// usage: ftp_client_bench HOST PORT IMPLICIT|EXPLICIT|NONE USER PASSWORD LOCAL REMOTE DOWNLOAD [CA-FILE]
#include "platform/net/FtpClient.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

FtpOptions::Tls tlsOf(const char *name)
{
    if (std::strcmp(name, "IMPLICIT") == 0)
        return FtpOptions::Tls::Implicit;
    if (std::strcmp(name, "EXPLICIT") == 0)
        return FtpOptions::Tls::Explicit;
    return FtpOptions::Tls::None;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 9) {
        std::fprintf(stderr, "usage: ftp_client_bench HOST PORT IMPLICIT|EXPLICIT|NONE USER PASSWORD "
                             "LOCAL REMOTE DOWNLOAD [CA-FILE]\n");
        return 2;
    }
    FtpOptions options;
    options.Host = QString::fromLocal8Bit(argv[1]);
    options.Port = std::atoi(argv[2]);
    options.UseTls = tlsOf(argv[3]);
    options.PrivateData = true;
    options.Username = QString::fromLocal8Bit(argv[4]);
    options.Password = QString::fromLocal8Bit(argv[5]);
    options.Passive = true;
    if (argc > 9)
        options.CaFile = QString::fromLocal8Bit(argv[9]);
    try {
        FtpClient ftp(options);
        ftp.Connect();
        auto start = std::chrono::steady_clock::now();
        ftp.Upload(QString::fromLocal8Bit(argv[6]), QString::fromLocal8Bit(argv[7]));
        const double upload = secondsSince(start);
        start = std::chrono::steady_clock::now();
        ftp.Download(QString::fromLocal8Bit(argv[7]), QString::fromLocal8Bit(argv[8]));
        const double download = secondsSince(start);
        std::printf("%.3f %.3f\n", upload, download);
    } catch (const Exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
