/*
 * Reads a command-line guide, a web-interface guide or a datasheet into one common shape, with
 * `kind` deciding which keys are looked up. The guide's fromMap reads the header from
 * "document_details", then the sections in reply order, and passes the same kind down to both. An
 * unknown kind gives an empty result at each level without a look at the map, so a misspelt kind
 * shows up as an empty guide and not as an error.
 */
#include "vtx_guide_remote_model.h"

#include "catalog_wire_fields.h"

#include "data/models/remote/reply_reader.h"

using namespace CatalogWireFields;

namespace {
constexpr const char *kSection = "VTXGuideSectionDataRemoteModel";
constexpr const char *kDetail = "VTXGuideDetailRemoteModel";
constexpr const char *kGuide = "VTXGuideRemoteModel";

// The comparison is case-sensitive, so "CLI" is an unknown kind. Datasheets are not covered; the
// callers test for them separately.
bool isGuideKind(const QString &kind)
{
    return kind == QLatin1String("cli") || kind == QLatin1String("gui");
}
} // namespace

VTXGuideSectionDataRemoteModel VTXGuideSectionDataRemoteModel::fromMap(const QJsonObject &map, const QString &kind)
{
    VTXGuideSectionDataRemoteModel section;
    const bool datasheet = kind == QLatin1String("datasheet");
    if (!datasheet && !isGuideKind(kind))
        return section;
    section.series = textOrNone(map, kSection, "series");
    section.filter = textOrNone(map, kSection, "filter");
    section.mainCategory = textOrNone(map, kSection, "main_category");
    section.sectionName = textOrNone(map, kSection, "sectionname");
    section.subcontent = textOrNone(map, kSection, "subcontent");
    section.content = textOrNone(map, kSection, "content");
    // For a datasheet contentPdf stays absent even when the reply carries "content_pdf".
    if (!datasheet)
        section.contentPdf = textOrNone(map, kSection, "content_pdf");
    section.updateDate = dateOrNone(map, kSection, "update_date");
    section.uploadDate = dateOrNone(map, kSection, "upload_date");
    // The section file comes under a different key for each family, and both end up in
    // contentHtmlPath, so readers of the section need not know the kind.
    section.contentHtmlPath = textOrNone(map, kSection, datasheet ? "content_html_path" : "section_filepath");
    section.sequence = textOrNone(map, kSection, "sequence");
    return section;
}

VTXGuideDetailRemoteModel VTXGuideDetailRemoteModel::fromMap(const QJsonObject &map, const QString &kind)
{
    VTXGuideDetailRemoteModel details;
    const char *prefix = nullptr;
    if (kind == QLatin1String("datasheet"))
        prefix = "datasheet";
    else if (kind == QLatin1String("cli"))
        prefix = "cli";
    else if (kind == QLatin1String("gui"))
        prefix = "gui";
    if (!prefix)
        return details;
    const bool datasheet = kind == QLatin1String("datasheet");
    // The keys are joined from this prefix: "cli" reads "cli_heading", "cli_link" and "cli_pdf",
    // while "datasheet" reads "datasheet_title", "datasheet_link" and "datasheet_pdf".
    const std::string p(prefix);
    details.modelId = textOrNone(map, kDetail, "model_id");
    // The joined key is a temporary that lives until the end of the statement. Keeping its c_str()
    // in a variable for a later call would leave a dangling pointer.
    details.guideTitle = textOrNone(map, kDetail, (p + (datasheet ? "_title" : "_heading")).c_str());
    details.guideLink = textOrNone(map, kDetail, (p + "_link").c_str());
    details.guidePdf = textOrNone(map, kDetail, (p + "_pdf").c_str());
    return details;
}

VTXGuideRemoteModel VTXGuideRemoteModel::fromMap(const QJsonObject &map, const QString &kind)
{
    VTXGuideRemoteModel guide;
    const bool datasheet = kind == QLatin1String("datasheet");
    if (!datasheet && !isGuideKind(kind))
        return guide;
    const QJsonValue details = map.value(QStringLiteral("document_details"));
    // Missing and null are let through because toObject() then gives an empty object, which leaves
    // the header's fields absent; a text, number or list throws.
    if (!details.isUndefined() && !details.isNull() && !details.isObject())
        throw ReplyFormatError("VTXGuideRemoteModel: \"document_details\" must be an object");
    guide.details = VTXGuideDetailRemoteModel::fromMap(details.toObject(), kind);
    const char *sectionsKey = datasheet ? "datasheet_section_data" : "document_section_data";
    if (const auto sections = objectArrayOrNone(map, kGuide, sectionsKey)) {
        for (const QJsonValue &section : *sections)
            guide.sections.append(VTXGuideSectionDataRemoteModel::fromMap(section.toObject(), kind));
    }
    return guide;
}
