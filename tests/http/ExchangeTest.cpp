#include "http/support/HTTPTest.h"
#include "platform/base/Text.h"

namespace varnith::test {

namespace {

enum class End { Close, Reset, Silence };

struct Case {
    const char* description;
    Lines answer;
    Lines expected;  // behind "Connected"; the URL is left out
    End end = End::Close;
    bool head_only = false;
};

const Case cases[] = {
    {"a plain page",
     {"HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nbody"},
     {"HeadersReceived 200 [Content-Length: 4]", "ReceiveProgress 4/4 body",
      "PageReceived 200 [Content-Length: 4] body"}},
    {"head, then body in pieces, without a length",
     {"HTTP/1.0 200 OK\n\n", "bo", "dy"},
     {"HeadersReceived 200 []", "ReceiveProgress 0/0 ", "ReceiveProgress 2/0 bo", "ReceiveProgress 4/0 dy",
      "PageReceived 200 [] body"}},
    {"no body",
     {"HTTP/1.0 204 No Content\r\rX"},
     {"HeadersReceived 204 []", "ReceiveProgress 1/0 X", "PageReceived 204 [] X"}},
    {"a body that is too short",
     {"HTTP/1.0 200\r\nContent-length: 10\r\n\r\n1234"},
     {"HeadersReceived 200 [Content-length: 10]", "ReceiveProgress 4/10 1234",
      "PageReceived 200 [Content-length: 10] 1234"}},
    {"a body that is too long, cut off by a reset",
     {"HTTP/1.0 200\r\nContent-length: 2\r\n\r\n1234"},
     {"HeadersReceived 200 [Content-length: 2]", "ReceiveProgress 4/2 1234",
      "PageReceived 200 [Content-length: 2] 1234"},
     End::Reset},
    {"a full page and a server that keeps the connection: no end",
     {"HTTP/1.0 200\r\nContent-length: 2\r\n\r\n12"},
     {"HeadersReceived 200 [Content-length: 2]", "ReceiveProgress 2/2 12"},
     End::Silence},
    {"a length that is no number",
     {"HTTP/1.0 200\r\nContent-length: many\r\n\r\n"},
     {"HeadersReceived 200 [Content-length: many]", "ReceiveProgress 0/0 ",
      "PageReceived 200 [Content-length: many] "}},
    {"a length beyond 32 bits, repeated",
     {"HTTP/1.0 200\nContent-length: 99999999999\nContent-length: 1\n\n"},
     {"HeadersReceived 200 [Content-length: 99999999999|Content-length: 1]", "ReceiveProgress 0/2147483647 ",
      "PageReceived 200 [Content-length: 99999999999|Content-length: 1] "}},
    {"a length below 0",
     {"HTTP/1.0 200\nContent-length: -1e99\n\n"},
     {"HeadersReceived 200 [Content-length: -1e99]", "ReceiveProgress 0/-2147483648 ",
      "PageReceived 200 [Content-length: -1e99] "}},
    {"a redirect is followed by nobody",
     {"HTTP/1.0 301 Moved\r\nLocation: http://127.0.0.1:1/\r\n\r\n"},
     {"HeadersReceived 301 [Location: http://127.0.0.1:1/]", "ReceiveProgress 0/0 ",
      "PageReceived 301 [Location: http://127.0.0.1:1/] "}},
    {"an interim status is the page",
     {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n\r\n"},
     {"HeadersReceived 100 []", "ReceiveProgress 19/0 HTTP/1.1 200 OK\r\n\r\n",
      "PageReceived 100 [] HTTP/1.1 200 OK\r\n\r\n"}},
    {"401 with no handler",
     {"HTTP/1.0 401 No\n\nno"},
     {"HeadersReceived 401 []", "ReceiveProgress 2/0 no", "PageReceived 401 [] no"}},
    {"a status line with a colon",
     {"HTTP/1.0 500 a:b\n\n"},
     {"HeadersReceived 500 [HTTP/1.0 500 a: b]", "ReceiveProgress 0/0 ",
      "PageReceived 500 [HTTP/1.0 500 a: b] "}},
    {"a status line with no number",
     {"HTTP/1.0 OK\n\n"},
     {"HeadersReceived 0 []", "ReceiveProgress 0/0 ", "PageReceived 0 [] "}},
    {"a status beyond 32 bits, and folded headers",
     {"HTTP/1.0 4000000000\r\na: 1\r\n  2\r\nA:3\r\n\r\n"},
     {"HeadersReceived 2147483647 [a: 1  2|A: 3]", "ReceiveProgress 0/0 ",
      "PageReceived 2147483647 [a: 1  2|A: 3] "}},
    {"NUL bytes",
     {std::string("HTTP/1.0 200\na: \0b\n\n\0c", 22)},
     {std::string("HeadersReceived 200 [a: \0b]", 27), std::string("ReceiveProgress 2/0 \0c", 22),
      std::string("PageReceived 200 [a: \0b] \0c", 27)}},
    {"line feeds in front of the pair: the pair ends the head",
     {"HTTP/1.0 200\na: 1\n\nb: 2\r\n\r\nbody"},
     {"HeadersReceived 200 [a: 1|b: 2]", "ReceiveProgress 4/0 body", "PageReceived 200 [a: 1|b: 2] body"}},
    {"the head's own ending doesn't end it, another does",
     {"HTTP/1.0 200 OK\r\na: 1\n\nbody"},
     {"HeadersReceived 200 [a: 1]", "ReceiveProgress 4/0 body", "PageReceived 200 [a: 1] body"}},
    {"not a byte", {}, {"PageReceived 0 [nil] "}},
    {"a reset without a byte", {}, {"PageReceived 0 [nil] "}, End::Reset},
    {"a head that never ends: the page stays unfinished for good", {"HTTP/1.0 200 OK\r\na: 1"}, {}},
    {"silence", {}, {}, End::Silence},
    {"only the head was asked for",
     {"HTTP/1.0 200 OK\r\nContent-length: 4\r\n\r\n", "body"},
     {"HeadersReceived 200 [Content-length: 4]"},
     End::Close,
     true},
};

TEST_F(HTTPTest, ReportsWhatTheServerSends) {
    for (const Case& one : cases) {
        SCOPED_TRACE(one.description);
        const std::string url = "http://" + server.At("/page?x=y");
        one.head_only ? client->GetHeaders(url) : client->Get(url);
        EXPECT_EQ(TakeRequest(), PlainRequest(one.head_only ? "HEAD" : "GET", "/page?x=y", server.At("")));
        Answer(one.answer);
        if (one.end == End::Close) server.Close();
        if (one.end == End::Reset) server.Reset();
        if (one.end != End::Silence) PumpUntilEnd();

        Lines expected = {"Connected"};
        for (const std::string& line : one.expected)
            expected.push_back(ReplaceAll(line, "PageReceived", "PageReceived " + url));
        EXPECT_EQ(events, expected);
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
            ASSERT_EQ(events, expected) << "ending " << testing::PrintToString(ending) << " cut at " << cut;
            events.clear();
        }
    }
}

TEST_F(HTTPTest, SendsWhatTheCallerSet) {
    const auto request_of = [&](const auto& start) {
        start();
        std::string request = TakeRequest();
        AnswerAndClose({"HTTP/1.0 200 OK\n\n"});
        return request;
    };
    const std::string url = server.At("/a");
    const std::string lines = "Accept: */*\r\nAccept-Language: en\r\n";
    const auto form = MakeRef<Dictionary<std::string>>();
    client->SetFormData(form);
    EXPECT_EQ(request_of([&] { client->Post(url); }),
              "POST /a HTTP/1.0\r\n" + lines + "Host: " + server.At("") +
                  "\r\nContent-type: application/x-www-form-urlencoded\r\nContent-length: 0\r\n\r\n");
    client->SetPostContent(std::string("a\0\r\nb", 5), "x/y");
    const std::string post = "POST /a HTTP/1.0\r\n" + lines + "Host: " + server.At("") +
                             "\r\nContent-type: x/y\r\nContent-length: 5\r\n\r\n" +
                             std::string("a\0\r\nb", 5);
    EXPECT_EQ(request_of([&] { client->Post(url); }), post);
    EXPECT_EQ(request_of([&] { client->Post(url); }), post) << "the content stays for the next post";
    EXPECT_EQ(request_of([&] { client->Get(url); }), PlainRequest("GET", "/a", server.At("")));
    EXPECT_EQ(request_of([&] { client->Post(url); }), "POST /a HTTP/1.0\r\n" + lines +
                                                          "Host: " + server.At("") +
                                                          "\r\nContent-type: \r\nContent-length: 0\r\n\r\n")
        << "a request that is no post clears it";

    client->SetRequestHeader("X", "1");
    client->SetRequestHeader("accept", "");
    EXPECT_EQ(request_of([&] { client->GetHeaders(url); }),
              "HEAD /a HTTP/1.0\r\nAccept-Language: en\r\nHost: " + server.At("") + "\r\nX: 1\r\n\r\n");
    client->ClearRequestHeaders();
    EXPECT_EQ(request_of([&] { client->Get(url); }),
              "GET /a HTTP/1.0\r\nHost: " + server.At("") + "\r\n\r\n");

    client->requestHeaders = nullptr;
    client->HTTPProxyAddress = "127.0.0.1";
    client->DefaultPort = server.Port();
    for (const std::int32_t port : {server.Port(), 0}) {
        client->HTTPProxyPort = port;
        EXPECT_EQ(request_of([&] { client->Get("http://origin.example:81/x?y"); }),
                  PlainRequest("GET", "http://origin.example:81/x?y", "origin.example:81"));
    }
}

TEST_F(HTTPTest, TriesAgainWithTheCredentialsOfTheHandler) {
    int asked = 0;
    client->AuthenticationRequired = [&](const auto& headers, auto& name, auto& password) {
        EXPECT_EQ(headers->Value("WWW-Authenticate"), "Basic realm=x");
        EXPECT_EQ(name + password, "");
        name = "Aladdin";
        password = "open sesame";
        return ++asked < 3;
    };
    const std::string refusal = "HTTP/1.0 401 No\r\nWWW-Authenticate: Basic realm=x\r\n\r\nno";
    client->SetPostContent("content", "x/y");
    client->Post(server.At("/p"));
    const std::string plain = TakeRequest();
    const std::string with_key =
        ReplaceAll(plain, "\r\n\r\n", "\r\nAuthorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n\r\n");
    Answer({refusal});
    EXPECT_EQ(TakeRequest(), with_key);
    Answer({refusal});
    EXPECT_EQ(TakeRequest(), with_key);
    AnswerAndClose({refusal});
    const std::string headers = "[WWW-Authenticate: Basic realm=x]";
    EXPECT_EQ(events, (Lines{"Connected", "Connected", "Connected", "HeadersReceived 401 " + headers,
                             "ReceiveProgress 2/0 no",
                             "PageReceived " + server.At("/p") + " 401 " + headers + " no"}));
    client->Post(server.At("/p"));
    EXPECT_EQ(TakeRequest(), plain) << "credentials are for one request";
}

TEST_F(HTTPTest, EndsAsAPageWhenTheRetryFindsNoServer) {
    client->AuthenticationRequired = [](const auto&, auto&, auto&) { return true; };
    client->Get(server.At("/"));
    TakeRequest();
    server.StopListening();
    Answer({"HTTP/1.0 401 No\n\nno"});
    PumpUntilEnd();
    EXPECT_EQ(events, (Lines{"Connected", "PageReceived " + server.At("/") + " 401 [] "}));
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
    events.clear();

    client->AuthenticationRequired = [](const auto&, auto&, auto&) { return true; };
    client->Post(server.At("/"), file);
    TakeRequest();
    Answer({"HTTP/1.0 401 No\n\n"});
    TakeRequest();
    EXPECT_EQ(BytesOf(file->AbsolutePath()), "") << "a retry starts with an empty file";
    AnswerAndClose({"HTTP/1.0 200 OK\n\nnew"});
    EXPECT_EQ(events.back(), complete);
    events.clear();

    for (const std::string& target : {folder.Folder("directory"), folder / "missing/target"}) {
        client->Get(server.At("/"), FolderItem::FromPath(target));
        EXPECT_EQ(events, Lines{"Error 1"});
        EXPECT_EQ(client->ErrorCode(), HTTPSocket::FileNotWriteable);
        EXPECT_FALSE(client->IsConnected());
        events.clear();
    }
}

}  // namespace

}  // namespace varnith::test
