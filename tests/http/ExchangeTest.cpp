#include "http/support/HTTPTest.h"
#include "platform/base/Text.h"

namespace varnith::test {

using namespace std::string_literals;

enum class End { Close, Reset, Silence };

struct Case {
    const char* description;
    std::string answer;
    std::string head;      // as HeadersReceived shows it; empty if it doesn't come
    std::string progress;  // as ReceiveProgress shows it
    End end = End::Close;
    const char* method = "GET";

    // The events that follow, but for "Connected". A page ends with its connection, unless bytes are left.
    Lines Events(const std::string& url) const {
        Lines events;
        if (!head.empty()) events.push_back("HeadersReceived " + head);
        if (!progress.empty()) events.push_back("ReceiveProgress " + progress);
        const std::string body = progress.substr(progress.find(' ') + 1);
        if (end != End::Silence && method != "HEAD"s && head.empty() == answer.empty())
            events.push_back("PageReceived " + url + " " + (head.empty() ? "0 [nil]" : head) + " " + body);
        return events;
    }
};

const Case cases[] = {
    {"a page", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nbody", "200 [Content-Length: 4]", "4/4 body"},
    {"no length", "HTTP/1.0 200 OK\n\nbody", "200 []", "4/0 body"},
    {"a status that has no body, with one", "HTTP/1.0 204 None\r\rX", "204 []", "1/0 X"},
    {"too short", "HTTP/1.0 200\nContent-length: 10\n\n1234", "200 [Content-length: 10]", "4/10 1234"},
    {"too long, cut off", "HTTP/1.0 200\nContent-length: 2\n\n1234", "200 [Content-length: 2]", "4/2 1234",
     End::Reset},
    {"a full page whose connection is kept: no end", "HTTP/1.0 200\r\nContent-length: 2\r\n\r\n12",
     "200 [Content-length: 2]", "2/2 12", End::Silence},
    {"a length that is no number, no body", "HTTP/1.0 200\r\nContent-length: many\r\n\r\n",
     "200 [Content-length: many]", "0/0 "},
    {"a length beyond 32 bits, repeated", "HTTP/1.0 200\nContent-length: 99999999999\nContent-length: 1\n\n",
     "200 [Content-length: 99999999999|Content-length: 1]", "0/2147483647 "},
    {"a length far below 0", "HTTP/1.0 200\nContent-length: -1e99\n\n", "200 [Content-length: -1e99]",
     "0/-2147483648 "},
    {"a redirect, which is not followed", "HTTP/1.0 301 Moved\r\nLocation: http://127.0.0.1:1/\r\n\r\n",
     "301 [Location: http://127.0.0.1:1/]", "0/0 "},
    {"an interim status, which is the page", "HTTP/1.1 100 Go\r\n\r\nHTTP/1.1 200 OK\r\n\r\n", "100 []",
     "19/0 HTTP/1.1 200 OK\r\n\r\n"},
    {"401 with no handler", "HTTP/1.0 401 No\n\nno", "401 []", "2/0 no"},
    {"a status line with a colon", "HTTP/1.0 500 a:b\n\n", "500 [HTTP/1.0 500 a: b]", "0/0 "},
    {"a status line with no number", "HTTP/1.0 OK\n\n", "0 []", "0/0 "},
    {"a status beyond 32 bits, headers folded and repeated",
     "HTTP/1.0 4000000000\r\na: 1\r\n  2\r\nA:3\r\n\r\n", "2147483647 [a: 1  2|A: 3]", "0/0 "},
    {"NUL bytes", "HTTP/1.0 200\na: \0b\n\n\0c"s, "200 [a: \0b]"s, "2/0 \0c"s},
    {"line feeds, then pairs: these end the head", "HTTP/1.0 200\na: 1\n\nb: 2\r\n\r\nbody",
     "200 [a: 1|b: 2]", "4/0 body"},
    {"two line feeds in a head that has a pair", "HTTP/1.0 200\r\na: 1\n\nbody", "200 [a: 1]", "4/0 body"},
    {"not a byte", "", "", ""},
    {"a reset without a byte", "", "", "", End::Reset},
    {"a head that never ends: the page stays unfinished for good", "HTTP/1.0 200 OK\r\na: 1", "", ""},
    {"the head alone was asked for", "HTTP/1.0 200 OK\r\nContent-length: 4\r\n\r\nbody",
     "200 [Content-length: 4]", "", End::Close, "HEAD"}};

TEST_F(HTTPTest, ReportsWhatTheServerSends) {
    const std::string url = "http://" + server.At("/page?x=y");
    for (const Case& one : cases) {
        SCOPED_TRACE(one.description);
        one.method == "HEAD"s ? client->GetHeaders(url) : client->Get(url);
        EXPECT_EQ(TakeRequest(), PlainRequest(one.method, "/page?x=y", server.At("")));
        EXPECT_EQ(events, Lines{"Connected"});
        events.clear();
        if (!one.answer.empty()) Answer({one.answer});
        if (one.end == End::Close) server.Close();
        if (one.end == End::Reset) server.Reset();
        if (one.end != End::Silence) PumpUntilEnd();
        EXPECT_EQ(events, one.Events(url));
        EXPECT_EQ(client->ErrorCode(), 0);
        EXPECT_EQ(client->IsConnected(), one.end == End::Silence);
        events.clear();
    }
}

TEST_F(HTTPTest, FindsTheEndOfTheHeadHoweverItIsCut) {
    for (const std::string ending : {"\r\n", "\n", "\r"}) {
        const std::string head = "HTTP/1.0 200 OK" + ending + "a: 1" + ending + ending;
        const std::string whole = head + "body";
        for (std::size_t cut = 1; cut < whole.size(); ++cut) {
            client->Get(server.At("/"));
            TakeRequest();
            AnswerAndClose({whole.substr(0, cut), whole.substr(cut)});
            Lines expected = {"Connected", "HeadersReceived 200 [a: 1]"};
            if (cut >= head.size()) {
                const std::string first = whole.substr(head.size(), cut - head.size());
                expected.push_back("ReceiveProgress " + Str(std::ssize(first)) + "/0 " + first);
            }
            expected.push_back("ReceiveProgress 4/0 " + whole.substr(std::max(cut, head.size())));
            expected.push_back("PageReceived " + server.At("/") + " 200 [a: 1] body");
            ASSERT_EQ(events, expected) << testing::PrintToString(ending) << " cut at " << cut;
            events.clear();
        }
    }
}

TEST_F(HTTPTest, SendsWhatTheCallerSet) {
    const std::string url = server.At("/a");
    const std::string plain = PlainRequest("GET", "/a", server.At(""));
    const auto post_of = [&](const std::string& type, const std::string& content) {
        const std::string length = Str(std::ssize(content));
        return ReplaceAll(PlainRequest("POST", "/a", server.At("")), "\r\n\r\n",
                          "\r\nContent-type: " + type + "\r\nContent-length: " + length + "\r\n\r\n") +
               content;
    };
    const auto expect = [&](const std::string& request, const auto& start) {
        start();
        EXPECT_EQ(TakeRequest(), request);
        AnswerAndClose({"HTTP/1.0 200 OK\n\n"});
    };
    const auto get = [&] { client->Get(url); };
    const auto post = [&] { client->Post(url); };
    client->SetFormData(MakeRef<Dictionary<std::string>>());
    expect(post_of("application/x-www-form-urlencoded", ""), post);
    client->SetPostContent("a\0\r\nb"s, "x/y");
    for (int time = 0; time < 2; ++time) expect(post_of("x/y", "a\0\r\nb"s), post);
    expect(plain, get);
    expect(post_of("", ""), post);  // a request that is none clears it

    client->SetRequestHeader("X", "1");
    client->SetRequestHeader("accept", "");
    expect("HEAD /a HTTP/1.0\r\nAccept-Language: en\r\nHost: " + server.At("") + "\r\nX: 1\r\n\r\n",
           [&] { client->GetHeaders(url); });
    client->ClearRequestHeaders();
    expect("GET /a HTTP/1.0\r\nHost: " + server.At("") + "\r\n\r\n", get);
    client->requestHeaders = nullptr;
    expect(plain, get);

    client->HTTPProxyAddress = "127.0.0.1";
    client->DefaultPort = server.Port();
    for (const std::int32_t port : {server.Port(), 0}) {
        client->HTTPProxyPort = port;
        expect(PlainRequest("GET", "http://origin.example:81/x?y", "origin.example:81"),
               [&] { client->Get("http://origin.example:81/x?y"); });
    }
}

TEST_F(HTTPTest, TriesAgainWithTheCredentialsOfTheHandler) {
    int asked = 0;
    client->AuthenticationRequired = [&](const auto& headers, auto& name, auto& password) {
        EXPECT_EQ(headers->Value("WWW-Authenticate") + name + password, "Basic realm=x");
        name = "Aladdin";
        password = "open sesame";
        return ++asked % 3 != 0;
    };
    const std::string refusal = "HTTP/1.0 401 No\r\nWWW-Authenticate: Basic realm=x\r\n\r\nno";
    client->SetPostContent("content", "x/y");
    client->Post(server.At("/p"));
    const std::string plain = TakeRequest();
    for (int retry = 0; retry < 2; ++retry) {
        Answer({refusal});
        EXPECT_EQ(TakeRequest(), ReplaceAll(plain, "\r\n\r\n",
                                            "\r\nAuthorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n\r\n"));
    }
    AnswerAndClose({refusal});
    const std::string head = " 401 [WWW-Authenticate: Basic realm=x]";
    EXPECT_EQ(events, (Lines{"Connected", "Connected", "Connected", "HeadersReceived" + head,
                             "ReceiveProgress 2/0 no", "PageReceived " + server.At("/p") + head + " no"}));
    events.clear();

    client->Post(server.At("/p"));
    EXPECT_EQ(TakeRequest(), plain) << "credentials are for one request";
    server.StopListening();
    Answer({refusal});
    PumpUntilEnd();
    EXPECT_EQ(events, (Lines{"Connected", "PageReceived " + server.At("/p") + head + " "}))
        << "a retry that finds no server ends as a page";
}

TEST_F(HTTPTest, DownloadsIntoAFile) {
    const auto file = FolderItem::FromPath(folder.File("target", "what was there before"));
    const std::string complete = "DownloadComplete " + server.At("/") + " 200 [] target new";
    client->Get(server.At("/"), file);
    TakeRequest();
    Answer({"HTTP/1.0 200 OK\n\nn"});
    EXPECT_EQ(BytesOf(file->AbsolutePath()), "n") << "what has come is in the file";
    AnswerAndClose({"ew"});
    EXPECT_EQ(events, (Lines{"Connected", "HeadersReceived 200 []", "ReceiveProgress 1/0 n",
                             "ReceiveProgress 3/0 ew", complete}));

    client->AuthenticationRequired = [](const auto&, auto&, auto&) { return true; };
    client->Post(server.At("/"), file);
    TakeRequest();
    Answer({"HTTP/1.0 401 No\n\n"});
    TakeRequest();
    EXPECT_EQ(BytesOf(file->AbsolutePath()), "") << "a retry starts with an empty file";
    events.clear();
    AnswerAndClose({"HTTP/1.0 200 OK\n\nnew"});
    EXPECT_EQ(events.back(), complete);

    for (const std::string& target : {folder.Folder("directory"), folder / "missing/target"}) {
        events.clear();
        client->Get(server.At("/"), FolderItem::FromPath(target));
        EXPECT_EQ(events, Lines{"Error 1"});
        EXPECT_EQ(client->ErrorCode(), HTTPSocket::FileNotWriteable);
        EXPECT_FALSE(client->IsConnected());
    }
}

}  // namespace varnith::test
