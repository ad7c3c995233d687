// The one-pass product list reader against the standard reading (QJsonDocument, then fromMap): on
// every reply below both give the same records or the same failure, and the fast pass never takes
// a reply the standard reading refuses.
#include "data/models/remote/catalog/product_list_reply_reader.h"
#include "data/models/remote/catalog/products_list_remote_model.h"
#include "data/models/remote/reply_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// A body is read in up to three ways: by the standard reading, by readFast() alone, and by read(),
// the call that must always end like the standard one. The second test looks at productTexts() by
// itself, the step that cuts the list into products.
class TestProductListReplyReader : public QObject {
    Q_OBJECT

private slots:
    void sameRecordsOrSameFailure_data();
    void sameRecordsOrSameFailure();
    void productsFoundBeforeParsing_data();
    void productsFoundBeforeParsing();
};

namespace {

// A reply around the given product list (the text inside the brackets).
QByteArray replyWith(const QByteArray &products, const QByteArray &rest = {})
{
    // The text in `rest` lands right after "filter_values", so it must be empty or begin with a
    // comma, as in ,"count":2.
    return R"({"status":"1","product_list":[)" + products + R"(],"filter_values":{"category_param":{}})" + rest + "}";
}

QByteArray productWith(const QByteArray &fields)
{
    // The model_id is always there because a product without one is refused. The fields come
    // without a leading comma: "uae_stock":"1" gives {"model_id":"vx-1","uae_stock":"1"}.
    return R"({"model_id":"vx-1")" + (fields.isEmpty() ? QByteArray() : "," + fields) + "}";
}

// A list long enough to be read in several parts side by side: products "vx-0" on, each with its
// own stock, and the text `odd` in place of the product at `at` (none when `at` is negative).
QByteArray manyProducts(int count, int at = -1, const QByteArray &odd = {})
{
    QByteArray list;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            list += ',';
        // The odd text goes in verbatim, so it may be no object, two objects or broken JSON. An
        // ordinary product differs by its index: number 2 is "vx-2" with stock "14" and priority
        // "1.2", which would expose products put back in the wrong order.
        list += i == at ? odd
                        : QByteArray(R"({"model_id":"vx-)" + QByteArray::number(i) + R"(","uae_stock":")"
                                     + QByteArray::number(i * 7) + R"(","filter":{"model_id":"m","priority":"1.)"
                                     + QByteArray::number(i) + R"("}})");
    }
    return list;
}
// Rows place their odd product relative to this count: manyCount - 3 is index 697, close to the
// end, and manyCount / 2 is index 350.
constexpr int manyCount = 700;

// A product with every part filled, numbers and other JSON types where texts are expected.
const QByteArray fullProduct = R"({"oneline_description":"Managed Switch, 24 ports","model_id":"vx-00042",
"product_id":100042,"partcode":"VX-00042","category":"Switches","sub_category":"Switches Series 1",
"sub_sub_category":null,"china_stock":7,"uae_stock":-0,"usa_stock":false,"min_stock":{"b":[1,2.5,"x"],"a":null},
"image":[1,"two",true],"hardware_specification":"[\"24 ports\", \"Fanless\"]",
"filter":{"id":"1","part_code":"VX-00042","category":"Switch","display_category":"Switches","model_id":"vx-00042",
"type":"Managed","poe":null,"series":"S1","speed":[{"speed":"1G"},{"speed":""},{"speed":"10G"}],"distance":null,
"port":"24","power_budget":null,"downlink":null,"uplink":"2","priority":"1.1.9","status":"1"},
"document_details":{"datasheet":true,"pages":[3,4.0]},"status":"1","china_stock_updated_on":"2026-01-04",
"main_category_priority":1.5,"new_category_priority":12.0,"transit_to_uae":1e2,"transit_to_cn":0.1,
"transit_to_usa":18446744073709551616,"software_specification":[{"id":"1","main_category":"Switches","series":"S1",
"type":"heading2","data":"Management","sequence":"1"}],"favourite":"0","rating":"4","uae_stock_color":"#00D748",
"stock_color":{"stockColorId":"1","model_id":"vx-00042","partCode":"VX","blue":"0","yellow":null,"updatedBy":"bot"},
"carton_qty":"4","carton_weight":null,"hotsell":"1","transit_to_uae_eta":"2026-02-10","product_weight":"1.20",
"price_v2":{"level_price":[{"country":"uae","iso2":"AE","prices":[{"currency":"usd","symbol":"$","L1":12,
"L2":12.5,"L3":12.0,"gpl":"60.00","discount":null},{"currency":"aed","symbol":"AED","L1":-3,"gpl":true,
"discount":[1]}]}],"volume_price":{"v1":"10","v2":50,"v3":null}},"india_stock_color":"#00D748",
"transit_to_in_eta":null,"product_history":[{"product_name":"  old model "},{"product_name":null},{},
{"product_name":"  "},{"product_name":"second"}]})";

// Products whose texts hold runs of backslashes, quotes and brackets, each product's moved one byte
// further than the one before, so that every one of them falls at every place of the scan's
// blocks, across their ends too.
QByteArray shiftedProducts()
{
    QByteArray shifted;
    // The run of x grows with the shift up to 66 and then starts again, while the run of
    // backslashes before the quote in "image" changes with a period of 5.
    for (int shift = 0; shift < 160; ++shift) {
        shifted += shift > 0 ? "," : "";
        // Whether a quote ends a text depends on the backslashes before it: after an odd run it is
        // escaped, after an even run it closes. For shift 3 the image holds six backslashes and
        // then \", so seven stand before the inner quote and it is escaped. In "series" seven also
        // precede the quote, whereas the six in "min_stock" let the quote close the text.
        shifted += R"({"model_id":"vx-s)" + QByteArray::number(shift) + R"(","category":")"
                   + QByteArray(shift % 67, 'x') + R"(\\\"]}{[\\","image":")" + QByteArray(shift % 5, '\\').repeated(2)
                   + R"(\"","filter":{"model_id":"[","series":"\\\\\\\"}"},"min_stock":"\\\\\\"})";
    }
    return shifted;
}

// One side is filled: the records when the reading succeeds, or the error text when it fails.
struct Outcome {
    std::optional<ProductsListRemoteModel> reply;
    QString failure;
};

Outcome standardReading(const QByteArray &body)
{
    // ReplyFormatError alone is turned into an outcome. Another exception type passes through and
    // fails the test, as it is no ordinary refusal.
    try {
        return {ProductsListRemoteModel::fromMap(decodeReplyObject(body)), {}};
    } catch (const ReplyFormatError &error) {
        return {std::nullopt, QString::fromUtf8(error.what())};
    }
}

// Has the same form as standardReading(), so the two error texts can be compared directly.
Outcome fullReading(const QByteArray &body)
{
    try {
        return {ProductListReplyReader::read(body), {}};
    } catch (const ReplyFormatError &error) {
        return {std::nullopt, QString::fromUtf8(error.what())};
    }
}

// A failing QCOMPARE or QVERIFY returns from this helper and not from the test that called it; the
// failure is recorded all the same.
void compareReplies(const ProductsListRemoteModel &actual, const ProductsListRemoteModel &expected)
{
    // The sizes come first, because the loop indexes both lists by the expected length.
    QCOMPARE(actual.products.size(), expected.products.size());
    for (qsizetype i = 0; i < expected.products.size(); ++i) {
        const ProductRemoteModel &a = actual.products.at(i);
        const ProductRemoteModel &e = expected.products.at(i);
        // Field groups first, so that a difference names its place.
        QCOMPARE(a.modelId, e.modelId);
        QCOMPARE(a.onelineDescription, e.onelineDescription);
        QCOMPARE(a.chinaStock, e.chinaStock);
        QCOMPARE(a.minStock, e.minStock);
        QCOMPARE(a.image, e.image);
        QCOMPARE(a.documentDetails, e.documentDetails);
        QVERIFY(a.filter == e.filter);
        QVERIFY(a.priceV2 == e.priceV2);
        QCOMPARE(a.productHistory, e.productHistory);
        // The whole record is compared last, to catch a difference in a field that has no line of
        // its own above.
        QVERIFY(a == e);
    }
    QVERIFY(actual.openOrders == expected.openOrders);
    QCOMPARE(actual.hasRates, expected.hasRates);
    QCOMPARE(actual.aedRate, expected.aedRate);
    QCOMPARE(actual.rmbRate, expected.rmbRate);
    QCOMPARE(actual.inrRate, expected.inrRate);
    QCOMPARE(actual.categoryParam, expected.categoryParam);
}

} // namespace

// The rows carry no expected records or messages, since those come from the standard reading at
// run time. A new row needs just a body and whether the fast pass is obliged to take it.
void TestProductListReplyReader::sameRecordsOrSameFailure_data()
{
    QTest::addColumn<QByteArray>("body");
    // False where the fast pass may leave the reply to the standard reading.
    QTest::addColumn<bool>("fastTakes");

    QTest::newRow("full product") << replyWith(fullProduct) << true;
    QTest::newRow("missing fields") << replyWith(productWith({})) << true;
    QTest::newRow("empty list, rates, open orders")
        << replyWith({}, R"(,"global_currency_rate":{"aed_rate":" 3.6725 ","rmb_rate":"abc","inr_rate":null},)"
                         R"("open_order_product":[{"partcode":"P","model_id":"m","Dubai":"3","China":null}])")
        << true;
    QTest::newRow("rates not an object, open orders null")
        << replyWith({}, R"(,"global_currency_rate":[1],"open_order_product":null)") << true;
    QTest::newRow("category facets") << QByteArray(
        R"({"product_list":[],"filter_values":{"category_param":)"
        R"({"switches":{"display_category":["Switches"],"port":["8","16"]}},)"
        R"("other":1}})") << true;
    QTest::newRow("escapes and non-ASCII")
        << replyWith(R"({"model\u005fid":"vx-\u00e9","oneline_description":"a\"b\\c\/\u00e9\ud83d\ude00\n\t",)"
                     "\"category\":\"\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80\"}")
        << true;
    QTest::newRow("filter not an object, stock colour a text")
        << replyWith(productWith(R"("filter":[{"model_id":1}],"stock_color":"#FFF")")) << true;
    QTest::newRow("nulls for lists and prices")
        << replyWith(productWith(R"("price_v2":null,"software_specification":null,"product_history":null,)"
                                 R"("document_details":null,"filter":{"model_id":"m","speed":null})"))
        << true;
    // The key order changes from product to product, so a reader can't rely on the order it met in
    // the product before.
    QTest::newRow("keys in another order in each product, unknown keys among them")
        << replyWith(R"({"model_id":"a","uae_stock":"1","china_stock":"2","usa_stock":"3"},)"
                     R"({"china_stock":"4","model_id":"b","usa_stock":"5","uae_stock":"6"},)"
                     R"({"uae_stock":"7","usa":"x","model_id":"c","china_stock":"8"},)"
                     R"({"usa_stock":"9","uae_stock":"10","china_stock":"11","model_id":"d"})")
        << true;
    // The last value wins even when it is null: the filter object gives way to null, and so does
    // the carton quantity "5".
    QTest::newRow("duplicate keys: the last wins")
        << replyWith(productWith(R"("china_stock":"1","china_stock":"2","filter":{"model_id":"a"},"filter":null,)"
                                 R"("carton_qty":"5","carton_qty":null)"))
        << true;
    // The number 5 would break the rule for model_id, but the standard reading sees just the later
    // text. A reader that checks values as they arrive can't know that yet, so the fast pass may
    // decline.
    QTest::newRow("duplicate key whose first value breaks a rule")
        << replyWith(R"({"model_id":5,"model_id":"vx-1","carton_qty":3,"carton_qty":"3"})") << false;
    // The vertical tab and the form feed are not white space in JSON. They stand at the outer ends
    // of the body, where trimming the bytes before parsing removes them.
    QTest::newRow("white space around and inside")
        << QByteArray(" \r\n\t\v" + replyWith("  " + productWith(R"("uae_stock" :  "9" )") + " ") + "\f\n ") << true;
    // The body is a JSON text whose content is itself a reply, so it has to be decoded twice.
    QTest::newRow("reply wrapped in a JSON text")
        << QByteArray(R"("{\"product_list\":[{\"model_id\":\"w\"}],\"filter_values\":{\"category_param\":{}}}")")
        << false;
    // These numbers lie at the edges of what number types hold: 1e-400 is too small for a double,
    // and 9223372036854775808 is one more than the largest signed 64-bit integer.
    QTest::newRow("tiny and large numbers") << replyWith(
        productWith(R"("china_stock":1e-400,"uae_stock":-9223372036854775808,"usa_stock":9223372036854775808,)"
                    R"("min_stock":123456789012345678901234567890)"))
                                            << false;
    // Unknown keys are skipped in a product and at the top level, whatever their nesting.
    QTest::newRow("unknown keys of every type")
        << replyWith(productWith(R"("extra":{"deep":[[[{"x":[null,true,false,-1.5e3]}]]]},"more":"")"),
                     R"(,"message":"Success","count":2)")
        << true;
    // Long lists: the products are read in parts, each its own document, and come back in order.
    QTest::newRow("many products") << replyWith(manyProducts(manyCount, 5, fullProduct)) << true;
    // With the list last, the end of the products is also nearly the end of the body, and the
    // facets have been passed by the time the list starts.
    QTest::newRow("many products, the list last in the reply")
        << QByteArray(R"({"filter_values":{"category_param":{}},"product_list":[)" + manyProducts(manyCount) + "]}")
        << true;
    // The bad product is number 697 of 700, so hundreds of good ones are read before it or beside
    // it. The reply must still be refused as a whole.
    QTest::newRow("many products, a late one breaks a rule")
        << replyWith(manyProducts(manyCount, manyCount - 3, R"({"model_id":42})")) << false;
    QTest::newRow("many products, a late one not an object")
        << replyWith(manyProducts(manyCount, manyCount - 3, "7")) << false;
    // In [1}] the brackets balance in number but not in kind, so counting the depth alone would
    // let this pass.
    QTest::newRow("many products, a late one with crossed brackets")
        << replyWith(manyProducts(manyCount, manyCount - 3, R"({"model_id":"a","extra":[1}])")) << false;
    // The brackets and quotes are in order here, so the product can be cut out of the list, and
    // the fault shows up when its own text is parsed.
    QTest::newRow("many products, a late one malformed inside")
        << replyWith(manyProducts(manyCount, manyCount - 3, R"({"model_id":"a","china_stock":tru})")) << false;
    // The odd text holds two objects with nothing but a blank between them, so the scan has to
    // check for the comma as well as for the ends of the products.
    QTest::newRow("many products, a comma missing between two")
        << replyWith(manyProducts(manyCount, manyCount - 3, R"({"model_id":"a"} {"model_id":"b"})")) << false;

    // The products are found in the reply's text before it is parsed: texts that look like the
    // list's own punctuation, escapes before quotes and every place of the list must not mislead.
    const QByteArray trickyTexts =
        R"({"model_id":"vx-t","oneline_description":"a},{\"model_id\":\"x\"}],[{","category":"\\",)"
        R"("image":"\\\"}{","min_stock":"\\\\","filter":{"model_id":"]}","series":"[[{{"}})";
    QTest::newRow("texts holding brackets, quotes and backslashes")
        << replyWith(manyProducts(manyCount, manyCount / 2, trickyTexts)) << true;
    QTest::newRow("escapes, quotes and brackets at every place of a block") << replyWith(shiftedProducts()) << true;
    // The skipped message contains ]},{[ and an escaped quote, and a nested text is a lone brace.
    // Taking either for structure would lose the place where the list starts.
    QTest::newRow("the list after skipped values of every kind")
        << QByteArray(R"({"message":"]},{[\"","count":-2.5e1,"ok":true,"none":null,"deep":[{"a":["}"]}],)"
                      R"("product_list":[)"
                      + manyProducts(manyCount) + R"(],"filter_values":{"category_param":{}}})")
        << true;
    QTest::newRow("the list last, one short product at the end")
        << QByteArray(R"({"filter_values":{"category_param":{}},"product_list":[{"model_id":"a"}]})") << true;
    QTest::newRow("the list under an escaped key") << QByteArray(R"({"product\u005flist":[)" + manyProducts(manyCount)
                                                                 + R"(],"filter_values":{"category_param":{}}})")
                                                   << true;
    // The second list replaces the first one: the result is the single product "second" and not
    // 701 products.
    QTest::newRow("two lists: the last wins")
        << replyWith(manyProducts(manyCount), R"(,"product_list":[{"model_id":"second"}])") << true;
    QTest::newRow("white space between products")
        << replyWith(" \n" + productWith({}) + " ,\r\n\t" + productWith(R"("uae_stock":"1")") + "\n ") << true;
    // The missing quote turns inside and outside round: the last quote of this product opens a
    // text that runs on into the next one.
    QTest::newRow("many products, a late one with an unterminated text")
        << replyWith(manyProducts(manyCount, manyCount - 3, R"({"model_id":"a,"china_stock":"1"})")) << false;
    // This is an ordinary literal, so \n puts a real line break into the text, which JSON forbids
    // unless it is escaped.
    QTest::newRow("many products, a late one with a line break in a text")
        << replyWith(manyProducts(manyCount, manyCount - 3, "{\"model_id\":\"a\nb\"}")) << false;
    // The extra bracket closes the list after 698 products, and the two that follow are left
    // outside it.
    QTest::newRow("many products, a stray bracket after one")
        << replyWith(manyProducts(manyCount, manyCount - 3, R"({"model_id":"a"}])")) << false;

    // Refused by the standard reading: the fast pass must leave these to it. Reading rules first.
    QTest::newRow("model_id missing") << replyWith(R"({"china_stock":"1"})") << false;
    QTest::newRow("model_id a number") << replyWith(R"({"model_id":42})") << false;
    // The rule belongs to the field: carton_qty must be a text, while china_stock may be a number,
    // as in fullProduct.
    QTest::newRow("carton_qty a number") << replyWith(productWith(R"("carton_qty":4)")) << false;
    // An empty object is refused although null is accepted for the same key, so the two must not
    // be treated alike.
    QTest::newRow("price_v2 empty") << replyWith(productWith(R"("price_v2":{})")) << false;
    QTest::newRow("price_v2 a text") << replyWith(productWith(R"("price_v2":"none")")) << false;
    QTest::newRow("level price without prices")
        << replyWith(productWith(R"("price_v2":{"level_price":[{"country":"uae","iso2":"AE"}],"volume_price":{}})"))
        << false;
    QTest::newRow("price without symbol") << replyWith(productWith(
        R"("price_v2":{"level_price":[{"country":"uae","iso2":"AE","prices":[{"currency":"usd"}]}],)"
        R"("volume_price":{}})")) << false;
    QTest::newRow("speed entry without speed")
        << replyWith(productWith(R"("filter":{"model_id":"m","speed":[{}]})")) << false;
    QTest::newRow("filter without model_id") << replyWith(productWith(R"("filter":{"id":"1"})")) << false;
    QTest::newRow("software entry without id")
        << replyWith(productWith(R"("software_specification":[{"main_category":"a","series":"b","type":"c","data":"d",)"
                                 R"("sequence":"e"}])"))
        << false;
    QTest::newRow("history entry not an object") << replyWith(productWith(R"("product_history":["old"])")) << false;
    QTest::newRow("history name a number")
        << replyWith(productWith(R"("product_history":[{"product_name":1}])")) << false;
    QTest::newRow("product not an object") << replyWith(R"("vx-1")") << false;
    QTest::newRow("product list not a list")
        << QByteArray(R"({"product_list":{},"filter_values":{"category_param":{}}})") << false;
    QTest::newRow("product list missing") << QByteArray(R"({"filter_values":{"category_param":{}}})") << false;
    QTest::newRow("category facets missing") << QByteArray(R"({"product_list":[],"filter_values":{}})") << false;
    QTest::newRow("rate a number") << replyWith({}, R"(,"global_currency_rate":{"aed_rate":3.67})") << false;
    QTest::newRow("open order without partcode")
        << replyWith({}, R"(,"open_order_product":[{"model_id":"m"}])") << false;
    QTest::newRow("top level a list") << QByteArray(R"([{"product_list":[]}])") << false;

    // Malformed JSON, in known and in skipped parts alike.
    QTest::newRow("empty body") << QByteArray() << false;
    // From here on the JSON itself is broken. A fast pass that stops early or skips without
    // checking would accept some of these bodies.
    QTest::newRow("missing comma") << replyWith(R"({"model_id":"a" "china_stock":"1"})") << false;
    QTest::newRow("missing colon") << replyWith(R"({"model_id" "a"})") << false;
    QTest::newRow("trailing comma in object") << replyWith(R"({"model_id":"a",})") << false;
    QTest::newRow("trailing comma in list") << replyWith(productWith({}) + ",") << false;
    QTest::newRow("unterminated text") << QByteArray(R"({"product_list":[{"model_id":"a}]})") << false;
    // The last brace is missing, so everything the reader looks for has been read by the time the
    // fault appears.
    QTest::newRow("unterminated object") << QByteArray(R"({"product_list":[],"filter_values":{"category_param":{})")
                                         << false;
    QTest::newRow("content after the object") << QByteArray(replyWith({}) + " x") << false;
    QTest::newRow("two objects") << QByteArray(replyWith({}) + replyWith({})) << false;
    QTest::newRow("two values") << QByteArray(replyWith({}) + "," + replyWith({})) << false;
    // The key "message" isn't needed for the records, but its value must still be checked: tru is
    // no JSON word. The next row does the same with 01, as JSON numbers have no leading zero.
    QTest::newRow("bad word in a skipped value") << replyWith({}, R"(,"message":tru)") << false;
    QTest::newRow("bad number in a skipped value") << replyWith({}, R"(,"count":01)") << false;
    QTest::newRow("NaN") << replyWith(productWith(R"("china_stock":NaN)")) << false;
    // 1e400 is beyond the range of a double, the opposite end from 1e-400 above.
    QTest::newRow("number too large") << replyWith(productWith(R"("china_stock":1e400)")) << false;
    QTest::newRow("single quotes") << replyWith(R"({'model_id':'a'})") << false;
    // The literal is not raw, so a real tab byte reaches the body. In the next row the literal is
    // raw, so the backslash of \x arrives as an invalid escape.
    QTest::newRow("control character in a text") << replyWith(productWith("\"image\":\"a\tb\"")) << false;
    QTest::newRow("bad escape") << replyWith(productWith(R"("image":"a\xb")")) << false;
    QTest::newRow("lone surrogate") << replyWith(productWith(R"("image":"\ud800")")) << false;
    // The bytes ff and fe never occur in valid UTF-8.
    QTest::newRow("invalid UTF-8") << replyWith(productWith("\"image\":\"a\xff\xfe\"")) << false;
    QTest::newRow("unescaped key characters") << replyWith(R"({model_id:"a"})") << false;
}

void TestProductListReplyReader::sameRecordsOrSameFailure()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, fastTakes);

    const Outcome standard = standardReading(body);
    // The fast pass is also run by itself, because read() gives only the final outcome and
    // wouldn't show which path produced it.
    const std::optional<ProductsListRemoteModel> fast = ProductListReplyReader::readFast(body);
    const Outcome read = fullReading(body);
    // When the standard reading refuses, the fast pass must return nothing and read() must fail
    // with the same text. This holds for every such row, whatever its fastTakes says.
    if (!standard.reply) {
        QVERIFY2(!fast, "the fast pass took a reply the standard reading refuses");
        QVERIFY(!read.reply);
        QCOMPARE(read.failure, standard.failure);
        return;
    }
    // With fastTakes false the fast pass is free to take the reply or not, but if it does, its
    // records are compared as well.
    if (fastTakes)
        QVERIFY(fast);
    if (fast)
        compareReplies(*fast, *standard.reply);
    // The message of the failed reading is printed here, since a bare check would hide why a good
    // reply was refused.
    QVERIFY2(read.reply, qPrintable(read.failure));
    compareReplies(*read.reply, *standard.reply);
}

void TestProductListReplyReader::productsFoundBeforeParsing_data()
{
    // QJsonDocument has to be able to parse these bodies, as the expected products are taken from
    // it.
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("escapes, quotes and brackets at every place of a block") << replyWith(shiftedProducts());
    QTest::newRow("many products, one full") << replyWith(manyProducts(manyCount, 5, fullProduct));
    // This body has no "filter_values" and would not make a full reply. That doesn't matter,
    // because just the search for the products runs on it.
    QTest::newRow("the list first, skipped values after it") << QByteArray(
        R"({"product_list":[)" + manyProducts(manyCount) + R"(],"message":"]},{[\"","deep":[{"a":["}"]}]})");
}

// The scan that finds the products before they are parsed gives each product's own text: each
// parses to the very object the list holds, in the list's order.
void TestProductListReplyReader::productsFoundBeforeParsing()
{
    QFETCH(QByteArray, body);
    const QJsonArray list = QJsonDocument::fromJson(body).object().value(QStringLiteral("product_list")).toArray();
    // A body that fails to parse gives an empty list here, and the loop below would then check
    // nothing.
    QVERIFY(!list.isEmpty());
    const std::optional<QList<QByteArray>> texts = ProductListReplyReader::productTexts(body);
    QVERIFY(texts);
    // Comparing the sizes first keeps the index valid and catches products that were merged or
    // split.
    QCOMPARE(texts->size(), list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonParseError error;
        const QJsonDocument product = QJsonDocument::fromJson(texts->at(i), &error);
        // The index goes into the message because the shifted products differ by position, which
        // tells the place in the block where the scan went wrong.
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(QString::number(i) + u' ' + error.errorString()));
        // Objects are compared by content, so blanks kept around a product's text make no
        // difference.
        QCOMPARE(product.object(), list.at(i).toObject());
    }
}

QTEST_GUILESS_MAIN(TestProductListReplyReader)
#include "test_product_list_reply_reader.moc"
