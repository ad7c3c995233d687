/*
 * Turns enumeration values into text by position: enumText() splits a per-type list of names and
 * picks the entry at the value's number. VTX_ENUM_TEXT supplies that list and instantiates the
 * template for one type. The template's body is visible only here, so other source files can link
 * enumText() just for the types listed below.
 */
#include "constants/app_enumerations.h"

#include <QStringList>

namespace AppEnumerationsParts {
// An enumeration's type name and its value names in declaration order, comma-separated.
template<typename E>
struct EnumSpelling;
} // namespace AppEnumerationsParts

using AppEnumerationsParts::EnumSpelling;

template<typename E>
QString enumText(E value)
{
    const QStringList list = QString::fromLatin1(EnumSpelling<E>::names).split(QLatin1Char(','));
    // VDCurrencyEnum::rmb is 2 and gives "VDCurrencyEnum.rmb"; a number beyond the list gives the
    // type name and a bare dot.
    return QString::fromLatin1(EnumSpelling<E>::type) + QLatin1Char('.') + list.value(static_cast<int>(value));
}

// The specialisation has to come before the instantiation, which reads it.
#define VTX_ENUM_TEXT(Type, valueNames)                                                                                \
    template<>                                                                                                         \
    struct AppEnumerationsParts::EnumSpelling<Type> {                                                                  \
        static constexpr const char *type = #Type;                                                                     \
        static constexpr const char *names = valueNames;                                                               \
    };                                                                                                                 \
    template QString enumText(Type value);

// Each list must follow the enumerator order in the header; a name out of place would shift the
// ones after it.
VTX_ENUM_TEXT(ProductPriceFormatEnum, "l3,l2,l1,volume")
VTX_ENUM_TEXT(QTGlobalPriceFormatEnum, "level,volume")
VTX_ENUM_TEXT(VDCurrencyEnum, "usd,aed,rmb,inr")
VTX_ENUM_TEXT(GraphAnalysisTimelineFilterEnum, "ytd,m1,m3,m6,q1,q2,q3,q4,y1,y3,y5")
VTX_ENUM_TEXT(CustomerAnalysisTypeEnum, "order,quote")
VTX_ENUM_TEXT(AnalysisViewTypeEnum, "graph,table")
VTX_ENUM_TEXT(AnalysisViewDataFormatEnum, "numeric,percentage")
VTX_ENUM_TEXT(AnalysisGraphDataOptionTypeEnum, "valueNum,volumeNum,valuePer,volumePer")
VTX_ENUM_TEXT(AnalysisSortEnum, "title,value,volume")
VTX_ENUM_TEXT(GraphTypeEnum, "barChart,pieChart")
VTX_ENUM_TEXT(MyOrderMatrixOrderTimeViewEnum, "default,dates,weeks,months")
VTX_ENUM_TEXT(CRMMultiLeadsActionEnum, "addLabel")
VTX_ENUM_TEXT(ShareTypeEnum, "facebook,more,telegram,twitter,whatsapp")

#undef VTX_ENUM_TEXT
