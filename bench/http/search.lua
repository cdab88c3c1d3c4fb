-- wrk script: every request is the app's search for all customers.
-- With BENCH_EXPECT naming a file, each reply is compared with that file's
-- bytes (slower: use it for the checked runs, not for the figures).
-- done() prints one line of figures for the runner to read.

wrk.method = "POST"
wrk.path = "/"
wrk.body = '{"cmd":"Search","table":"Customers","search1":""}'
wrk.headers["Content-Type"] = "application/json"

local threads = {}

function setup(thread)
    table.insert(threads, thread)
end

local expectedFile = os.getenv("BENCH_EXPECT")
if expectedFile and expectedFile ~= "" then
    local file = assert(io.open(expectedFile, "rb"))
    local expected = file:read("*a")
    file:close()
    wrong = 0
    checked = 0
    function response(status, headers, body)
        checked = checked + 1
        if status ~= 200 or body ~= expected then
            wrong = wrong + 1
        end
    end
end

function done(summary, latency, requests)
    local wrong, checked = 0, 0
    for _, thread in ipairs(threads) do
        wrong = wrong + (tonumber(thread:get("wrong")) or 0)
        checked = checked + (tonumber(thread:get("checked")) or 0)
    end
    local errors = summary.errors
    io.write(string.format(
        "figures: requests=%d duration_us=%d p50_us=%d p99_us=%d max_us=%d "
            .. "connect_errors=%d read_errors=%d write_errors=%d timeouts=%d bad_status=%d "
            .. "checked=%d wrong=%d\n",
        summary.requests, summary.duration, latency:percentile(50), latency:percentile(99), latency.max,
        errors.connect, errors.read, errors.write, errors.timeout, errors.status, checked, wrong))
end
