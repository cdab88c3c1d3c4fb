// Fetches one URL a number of times through the program's HTTP client, each
// request on a new client and so a new connection, as the HTTP action does;
// prints the seconds they took. bench/httpclient/run compares it with curl's
// command line on the same URLs.
//
// usage: http_client_bench URL COUNT [CA-FILE]
#include "platform/net/HttpClient.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: http_client_bench URL COUNT [CA-FILE]\n");
        return 2;
    }
    HttpRequest request;
    request.Url = QString::fromLocal8Bit(argv[1]);
    if (argc > 3)
        request.CaFile = QString::fromLocal8Bit(argv[3]);
    const int count = std::atoi(argv[2]);
    qint64 bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    try {
        for (int i = 0; i < count; ++i) {
            const HttpResponse response = HttpClient::Perform(request);
            if (response.Status != 200) {
                std::fprintf(stderr, "status %d\n", response.Status);
                return 1;
            }
            bytes += response.Body.size();
        }
    } catch (const Exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.3f %lld\n", took.count(), static_cast<long long>(bytes));
    return 0;
}
