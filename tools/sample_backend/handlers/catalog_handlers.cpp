// The catalog: category menu, product list, guides, datasheets, software list and the change poll
// from the generated catalog, the web server's product images, guide pages, datasheet PDFs and
// software archives made from it, and a control for tests that changes the catalog while the
// back-end runs:
//   POST /sample-control/catalog  action=change-product|add-product|remove-product|change-guide
//                                 model_id=...  kind=cli|gui|datasheet (change-guide)
//   POST /sample-control/pace      ms=...  (every file of the web server is answered that much later)
//   POST /sample-control/software  action=fail-once  (the next software list request fails)
//   POST /sample-control/gallery   action=fail       (the gallery answers HTTP 500)
//                                  action=malformed  (it answers 200 with "img_data" not a list)
//                                  action=heal       (it answers again)
// Each change is stamped with this server's current time. VTX_SAMPLE_CATALOG_SIZE sets the number
// of products (default 400).
#include "catalog_generator.h"
#include "sample_catalog.h"
#include "sample_backend.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDate>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QPainter>
#include <QThread>
#include <QUrl>

namespace {

CatalogGenerator &catalog()
{
    static CatalogGenerator generator([] {
        bool ok = false;
        const int size = qEnvironmentVariableIntValue("VTX_SAMPLE_CATALOG_SIZE", &ok);
        return ok && size >= 0 ? size : CatalogGenerator::defaultProductCount;
    }());
    return generator;
}

} // namespace

CatalogGenerator &sampleCatalog()
{
    return catalog();
}

namespace {

LoopbackResponse jsonReply(const QJsonObject &object)
{
    return LoopbackResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

LoopbackResponse categoryMenu(SampleBackend &, const LoopbackRequest &)
{
    return LoopbackResponse::json(QJsonDocument(catalog().categoryMenu()).toJson(QJsonDocument::Compact));
}

LoopbackResponse productList(SampleBackend &backend, const LoopbackRequest &request)
{
    const QString roleField = backend.envValue(QStringLiteral("PRODUCTS_LIST_BODY_PARAM__ROLE"));
    return jsonReply(catalog().productListReply(request.fields.value(roleField)));
}

LoopbackResponse cliGuiGuide(SampleBackend &, const LoopbackRequest &request)
{
    const QString modelId = request.fields.value(QStringLiteral("using_part_code"));
    const QString kind = request.fields.value(QStringLiteral("doc_request"));
    return jsonReply(QJsonObject{{"status", "1"}, {"message", catalog().guide(modelId, kind)}});
}

LoopbackResponse datasheet(SampleBackend &, const LoopbackRequest &request)
{
    const QJsonValue sheet = catalog().datasheet(request.fields.value(QStringLiteral("series")));
    return sheet.isObject() ? jsonReply(sheet.toObject()) : LoopbackResponse::json("null");
}

LoopbackResponse softwareList(SampleBackend &backend, const LoopbackRequest &request)
{
    // The failure control refuses the next request only.
    if (backend.state().value(QStringLiteral("softwareFailOnce")).toBool()) {
        backend.state().remove(QStringLiteral("softwareFailOnce"));
        return LoopbackResponse::json(R"({"status":"0","message":"Service unavailable"})", 503);
    }
    const QString files = QStringLiteral("http://%1/files").arg(QString::fromLatin1(request.header("host")));
    return jsonReply(
        QJsonObject{{"status", "1"}, {"message", "Success"}, {"product_list", catalog().softwareList(files)}});
}

LoopbackResponse changePoll(SampleBackend &backend, const LoopbackRequest &request)
{
    // Only a request with the day's proof of origin is answered.
    const QString word = backend.envValue(QStringLiteral("VTX_SERVER_SUBSCRIPTION_AUTH_WORD"));
    const QString layout = backend.envValue(QStringLiteral("VTX_SERVER_SUBSCRIPTION_AUTH_DATE_LAYOUT"));
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash((word + QLocale::c().toString(QDate::currentDate(), layout)).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex());
    if (request.fields.value(QStringLiteral("auth")) != expected)
        return SampleBackend::refuse(QStringLiteral("Unauthorised request"));
    return SampleBackend::ok(catalog().changeFeed());
}

QByteArray png(quint32 colour, const QString &title)
{
    // A small picture in the product's colour, with a stripe that differs per product.
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(colour));
    QPainter painter(&image);
    const int stripe = int(qHash(title) % 40);
    painter.fillRect(stripe, 0, 8, 48, QColor::fromRgb(colour).darker(140));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

LoopbackResponse gallery(SampleBackend &backend, const LoopbackRequest &)
{
    // The failure switch: a server error, or a reply that is not of the gallery's shape.
    const QString failing = backend.state().value(QStringLiteral("galleryFailing")).toString();
    if (failing == QLatin1String("fail"))
        return LoopbackResponse::json(R"({"message":"The sample back-end was told to fail"})", 500);
    if (failing == QLatin1String("malformed"))
        return jsonReply(QJsonObject{{"status", "1"}, {"img_data", "not a list"}, {"video_data", QJsonArray()}});
    // The fixture's gallery with the catalog's videos and images after its own.
    QJsonObject reply =
        QJsonDocument::fromJson(backend.fixture(QStringLiteral("GALLERY_API_URL")).value_or("{}")).object();
    QJsonArray videos = reply.value(QStringLiteral("video_data")).toArray();
    for (const QJsonValue &video : catalog().galleryVideos())
        videos.append(video);
    reply.insert(QStringLiteral("video_data"), videos);
    QJsonArray images = reply.value(QStringLiteral("img_data")).toArray();
    for (const QJsonValue &image : catalog().galleryImages())
        images.append(image);
    reply.insert(QStringLiteral("img_data"), images);
    return jsonReply(reply);
}

std::optional<LoopbackResponse> webFile(SampleBackend &backend, const LoopbackRequest &request)
{
    if (!request.path.startsWith(QLatin1String("/files/")))
        return std::nullopt;
    // The pace control holds every file answer back, so that downloads can be watched and cancelled.
    if (const int pace = backend.state().value(QStringLiteral("filePaceMs")).toInt(); pace > 0)
        QThread::msleep(ulong(pace));
    const QString relative = QUrl::fromPercentEncoding(request.path.mid(7).toUtf8());
    const CatalogGenerator::WebFile file = catalog().webFile(relative);
    switch (file.kind) {
    case CatalogGenerator::WebFile::Kind::image:
        return LoopbackResponse{200, png(file.colour, file.title), "image/png"};
    case CatalogGenerator::WebFile::Kind::html: return LoopbackResponse{200, file.text, "text/html"};
    case CatalogGenerator::WebFile::Kind::pdf: return LoopbackResponse{200, file.text, "application/pdf"};
    case CatalogGenerator::WebFile::Kind::zip: return LoopbackResponse{200, file.text, "application/zip"};
    case CatalogGenerator::WebFile::Kind::none: break;
    }
    return std::nullopt; // the fixture files answer the rest
}

std::optional<LoopbackResponse> catalogControl(SampleBackend &backend, const LoopbackRequest &request)
{
    if (request.path == QLatin1String("/sample-control/pace")) {
        const int pace = std::max(0, request.fields.value(QStringLiteral("ms")).toInt());
        backend.state().insert(QStringLiteral("filePaceMs"), pace);
        return SampleBackend::ok(QJsonObject{{"ms", pace}});
    }
    if (request.path == QLatin1String("/sample-control/software")) {
        if (request.fields.value(QStringLiteral("action")) != QLatin1String("fail-once"))
            return SampleBackend::refuse(QStringLiteral("Unknown action"));
        backend.state().insert(QStringLiteral("softwareFailOnce"), true);
        return SampleBackend::ok(QJsonObject{{"software", "fail-once"}});
    }
    if (request.path == QLatin1String("/sample-control/gallery")) {
        const QString action = request.fields.value(QStringLiteral("action"));
        if (action != QLatin1String("fail") && action != QLatin1String("malformed") && action != QLatin1String("heal"))
            return SampleBackend::refuse(QStringLiteral("Unknown action"));
        if (action == QLatin1String("heal"))
            backend.state().remove(QStringLiteral("galleryFailing"));
        else
            backend.state().insert(QStringLiteral("galleryFailing"), action);
        return SampleBackend::ok(QJsonObject{{"gallery", action}});
    }
    if (request.path != QLatin1String("/sample-control/catalog"))
        return std::nullopt;
    const QString action = request.fields.value(QStringLiteral("action"));
    const QString modelId = request.fields.value(QStringLiteral("model_id"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    CatalogGenerator &generator = catalog();
    bool done = false;
    QString result = modelId;
    if (action == QLatin1String("change-product")) {
        done = generator.changeProduct(modelId, now);
    } else if (action == QLatin1String("add-product")) {
        result = generator.addProduct(now, modelId);
        done = true;
    } else if (action == QLatin1String("remove-product")) {
        done = generator.removeProduct(modelId);
    } else if (action == QLatin1String("change-guide")) {
        done = generator.changeGuide(modelId, request.fields.value(QStringLiteral("kind")), now);
    }
    if (!done)
        return SampleBackend::refuse(QStringLiteral("Unknown action or model id"));
    return SampleBackend::ok(QJsonObject{{"model_id", result}, {"products", generator.productCount()}});
}

} // namespace

SAMPLE_BACKEND_HANDLER("PRODUCTS_CATEGORY_MENU", categoryMenu);
SAMPLE_BACKEND_HANDLER("PRODUCTS_LIST_API_URL", productList);
SAMPLE_BACKEND_HANDLER("CLI_GUI_API_URL", cliGuiGuide);
SAMPLE_BACKEND_HANDLER("DATASHEET_API_URL", datasheet);
SAMPLE_BACKEND_HANDLER("VTX_SERVER_SUBSCRIPTION_API_URL", changePoll);
SAMPLE_BACKEND_HANDLER("DOWNLOADS_SOFTWARE_API_URL", softwareList);
SAMPLE_BACKEND_HANDLER("GALLERY_API_URL", gallery);
SAMPLE_BACKEND_PATH_HANDLER(webFile);
SAMPLE_BACKEND_PATH_HANDLER(catalogControl);
