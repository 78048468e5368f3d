#include <utility>

#include "http/HTTPTest.h"

namespace varnith::test {

using namespace std::string_literals;

TEST_F(HTTPTest, EscapesTheListedCharactersAndNoOthers) {
    const std::string listed = "%&=,/\\][{}`~-_()*^$#!+;<>\r\n";
    std::string others;
    for (int code = 0; code < 256; ++code)
        if (code != ' ' && listed.find(static_cast<char>(code)) == listed.npos)
            others += static_cast<char>(code);
    const auto form = MakeRef<Dictionary<std::string>>();
    EXPECT_EQ(client->EncodeFormData(form), "");
    form->SetValue(listed, others + " ");
    form->SetValue("a b", "");
    EXPECT_EQ(client->EncodeFormData(form),
              "%25%26%3D%2C%2F%5C%5D%5B%7B%7D%60%7E%2D%5F%28%29%2A%5E%24%23%21%2B%3B%3C%3E%0D%0A=" + others +
                  "+&a+b=");
}

TEST_F(HTTPTest, TakesAURLAsItStands) {
    const std::pair<std::string, std::string> cases[] = {
        {"/x", "Error 103"},
        {"127.0.0.1:1/", "Error 104"},
        {"127.0.0.1:" + Str(server.Port() + 65536) + "/", "Error 104"},
        {"http://" + server.At("/x"), PlainRequest("/x", server.At(""))},
        {"127.0.0.1/a/b?c=d#e f", PlainRequest("/a/b?c=d#e f", "127.0.0.1")},
        {"https://127.0.0.1", PlainRequest("/", "127.0.0.1")},
        {"://127.0.0.1:abc//x", PlainRequest("//x", "127.0.0.1:abc")},
        {"go?to=http://localhost/x", PlainRequest("/x", "localhost")},
    };
    client->DefaultPort = server.Port();
    for (const auto& [url, outcome] : cases) {
        client->Get(url);
        EXPECT_EQ(events, Lines()) << "the call itself raises no event";
        ServeUntil([&] { return !events.empty(); });
        if (events == Lines{"Connected"}) events = {TakeRequest()};
        EXPECT_EQ(events, Lines{outcome}) << url;
        events.clear();
    }
    AnswerAndClose("");
    EXPECT_EQ(events, Lines{"PageReceived go?to=http://localhost/x 0 nil "}) << "closed without a byte";
}

// Most exchanges here stay unfinished: the next one drops what is left of them.
TEST_F(HTTPTest, SendsWhatTheCallerSet) {
    std::string url = server.At("/a");
    const std::string plain = PlainRequest("/a", server.At(""));
    const auto posted = [&](const std::string& type, const std::string& content) {
        const std::string more = "Content-type: " + type + "\r\nContent-length: " + Str(std::ssize(content));
        return "POST" + ReplaceAll(plain.substr(3), "\r\n\r\n", "\r\n" + more + "\r\n\r\n") + content;
    };
    const auto expect = [&](const std::string& request) {
        if (request.starts_with("GET")) client->Get(url);
        if (request.starts_with("POST")) client->Post(url);
        if (request.starts_with("HEAD")) client->GetHeaders(url);
        events.clear();
        EXPECT_EQ(TakeRequest(), request);
        Answer("HTTP/1.0 200 OK\nContent-length: 4\n\nbody");
    };
    client->AuthenticationRequired = [](const auto&...) { return true; };  // no server asks for it here
    client->Get(server.At("/overtaken"));
    const auto form = MakeRef<Dictionary<std::string>>();
    form->SetValue("x-y_z", "a b+c");
    client->SetFormData(form);
    expect(posted("application/x-www-form-urlencoded", "x%2Dy%5Fz=a+b%2Bc"));
    client->SetPostContent("a\0\r\nb"s, "x/y");
    for (int time = 0; time < 2; ++time) expect(posted("x/y", "a\0\r\nb"s));
    expect(plain);
    expect(posted("", ""));  // the GET has cleared the content

    client->SetRequestHeader("X", "1");
    client->SetRequestHeader("accept", "");
    expect("HEAD /a HTTP/1.0\r\nAccept-Language: en\r\nHost: " + server.At("") + "\r\nX: 1\r\n\r\n");
    AnswerAndClose("");
    EXPECT_EQ(events, (Lines{"Connected", "HeadersReceived [Content-length: 4] 200"}));
    client->ClearRequestHeaders();
    expect("GET /a HTTP/1.0\r\nHost: " + server.At("") + "\r\n\r\n");
    client->requestHeaders = nullptr;

    client->HTTPProxyAddress = "127.0.0.1";
    client->DefaultPort = server.Port();
    url = "http://origin.example:81/x?y";
    for (const std::int32_t port : {server.Port(), 0}) {
        client->HTTPProxyPort = port;
        expect(PlainRequest(url, "origin.example:81"));
    }
    EXPECT_EQ(events.back(), "ReceiveProgress 4 4 body") << "the page ends only with the connection";
    AnswerAndClose("");
    EXPECT_EQ(events.back(), "PageReceived " + url + " 200 [Content-length: 4] body");
}

TEST_F(HTTPTest, ReportsWhatTheServerSends) {
    struct Case {
        const char* description;
        std::string answer;
        std::int32_t status;
        std::string headers;
        const char* lengths;  // bytes received and announced
        std::string body;
    };
    const Case cases[] = {
        {"a page", "1 200 OK\r\nContent-Length: 4\r\n\r\nbody", 200, "[Content-Length: 4]", "4 4", "body"},
        {"no length", "0 200 OK\n\nbody", 200, "[]", "4 0", "body"},
        {"a status that has no body, with one", "0 204 None\r\rX", 204, "[]", "1 0", "X"},
        {"too short", "0 200\nContent-length: 9\n\n123", 200, "[Content-length: 9]", "3 9", "123"},
        {"no number", "0 200\nContent-length: many\n\n", 200, "[Content-length: many]", "0 0", ""},
        {"vast", "0 9e9\nContent-length: 9e9\n\n", 2147483647, "[Content-length: 9e9]", "0 2147483647", ""},
        {"a redirect", "0 301 Moved\nLocation: http://x/\n\n", 301, "[Location: http://x/]", "0 0", ""},
        {"an interim status, the page", "1 100 Go\n\nHTTP/1.1 200", 100, "[]", "12 0", "HTTP/1.1 200"},
        {"401 with no handler", "0 401 No\n\nno", 401, "[]", "2 0", "no"},
        {"a colon in the status line", "0 500 a:b\n\n", 500, "[HTTP/1.0 500 a: b]", "0 0", ""},
        {"no status", "0 OK\n\n", 0, "[]", "0 0", ""},
        {"folded and repeated", "0 200\r\na: 1\r\n  2\r\nA:3\r\n\r\n", 200, "[a: 1  2|A: 3]", "0 0", ""},
        {"odd lines", "0 200\nno colon\n: x\na:\t \v1 : 2 \n\n", 200, "[: x|a: 1 : 2 ]", "0 0", ""},
        {"NUL bytes", "0 200\na: \0b\n\n\0c"s, 200, "[a: \0b]"s, "2 0", "\0c"s},
        {"line feeds, then pairs", "0 200\na: 1\n\nb: 2\r\n\r\nbody", 200, "[a: 1|b: 2]", "4 0", "body"},
        {"line feeds in a head with a pair", "0 200\r\na: 1\n\nbody", 200, "[a: 1]", "4 0", "body"},
    };
    const std::string url = "http://" + server.At("/page?x=y");
    for (const Case& one : cases) {
        const std::string status = Str(one.status);
        client->Get(url);
        TakeRequest();
        AnswerAndClose("HTTP/1." + one.answer);
        EXPECT_EQ(events, (Lines{"Connected", "HeadersReceived " + one.headers + " " + status,
                                 "ReceiveProgress "s + one.lengths + " " + one.body,
                                 "PageReceived " + url + " " + status + " " + one.headers + " " + one.body}))
            << one.description;
        events.clear();
    }
}

TEST_F(HTTPTest, DownloadsIntoAFileAndTriesAgainWithCredentials) {
    const auto file = FolderItem::FromPath(folder.File("target", "what was there before"));
    int asked = 0;
    client->AuthenticationRequired = [&](const auto& headers, auto& name, auto& password) {
        EXPECT_EQ(headers->Value("WWW-Authenticate") + name + password, "Basic realm=x");
        name = "Aladdin";
        password = "open sesame";
        return ++asked % 3 != 0;
    };
    const std::string refusal = "HTTP/1.0 401 No\r\nWWW-Authenticate: Basic realm=x\r\n\r\nn";
    const std::string block = "[WWW-Authenticate: Basic realm=x]";
    client->SetPostContent("content", "x/y");
    client->Post(server.At("/p"), file);
    const std::string plain = TakeRequest();
    const std::string key = "\r\nAuthorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n\r\n";
    for (int retry = 0; retry < 2; ++retry) {
        Answer(refusal);
        EXPECT_EQ(TakeRequest(), ReplaceAll(plain, "\r\n\r\n", key));
    }
    Answer(refusal);
    EXPECT_EQ(BytesOf(file->AbsolutePath()), "n") << "the file holds what has come so far";
    AnswerAndClose("o");
    EXPECT_EQ(events, (Lines{"Connected", "Connected", "Connected", "HeadersReceived " + block + " 401",
                             "ReceiveProgress 1 0 n", "ReceiveProgress 2 0 o",
                             "DownloadComplete " + server.At("/p") + " 401 " + block + " no"}));
    events.clear();
    client->Post(server.At("/p"));
    EXPECT_EQ(TakeRequest(), plain) << "credentials apply to one request";
    server.StopListening();
    Answer(refusal);
    EXPECT_EQ(events, (Lines{"Connected", "PageReceived " + server.At("/p") + " 401 " + block + " "}))
        << "a retry that can't connect still ends in PageReceived";
}

TEST_F(HTTPTest, SendsToNoServerWhatWasMeantForAnother) {
    const std::string refusal = "HTTP/1.0 401 No\r\nWWW-Authenticate: Basic realm=x\r\n\r\nn";
    client->Get(server.At("/a"));
    EXPECT_EQ(TakeRequest(), PlainRequest("/a", server.At("")));
    RawServer first = std::exchange(server, RawServer());
    client->AuthenticationRequired = [&](const auto&, auto& name, const auto&) {
        client->Get(server.At("/a"));
        name = "meanwhile";
        return true;
    };
    first.Send(refusal);
    EXPECT_EQ(TakeRequest(), PlainRequest("/a", server.At("")));

    events.clear();
    client->Get(server.At("/"), FolderItem::FromPath(folder / "missing/target"));
    EXPECT_EQ(events, Lines{"Error 1"});
}

TEST(InternetHeaders, ShowsRepeatedAndMissingHeaders) {
    InternetHeaders headers;
    for (const char* value : {"a", "", "b"}) headers.AppendHeader("Set-Cookie", value);
    headers.AppendHeader("Empty", "");
    EXPECT_EQ(headers.Source(), "Set-Cookie: a\r\nSet-Cookie: \r\nSet-Cookie: b\r\nEmpty: ");
    EXPECT_EQ(headers.NameCount("Empty"), 1);
    EXPECT_EQ(headers.Name(2) + headers.Value(2) + headers.Value(4), "Set-Cookieb");
    EXPECT_THROW(headers.Name(4), OutOfBoundsException);
    EXPECT_EQ(headers.Value("Set-Cookie", -1) + headers.Value("Set-Cookie", 3) + headers.Value("x"), "a");
    headers.SetHeader("Set-Cookie", "gap", 5);
    EXPECT_EQ(headers.CommaSeparatedValues("SET-COOKIE"), "a, , b") << "counting ends at a gap";
    headers.Delete("set-cookie", 1);
    EXPECT_EQ(headers.CommaSeparatedValues("Set-Cookie"), "a, b") << "later values move up";
    headers.SetHeader("SET-COOKIE", "c");
    EXPECT_EQ(headers.CommaSeparatedValues("Set-Cookie"), "c");
}

}  // namespace varnith::test
