#include "tools/practice/band_settings.h"

#include "platform/numbers.h"
#include "platform/settings.h"
#include "tools/practice/practice_text.h"

#include <algorithm>
#include <cmath>

namespace {
const char* const Fields[] = {"name", "address", "telephone", "email", "instrument", "equipment"};

QString BandValue(const QString& key, const QString& fallback) {
    return GetSetting(BandSection, key, fallback);
}

QString* Field(BandMember& m, int field) {
    QString* fields[] = {&m.name, &m.address, &m.telephone, &m.email, &m.instrument, &m.equipment};
    return fields[field];
}
} // namespace

QString MemberKey(int member, const char* field) {
    return "member" + QString::number(member) + field;
}

QStringList BandSettingKeys() {
    QStringList keys{"members", "banddetails", "bandname"};
    for (const char* field : Fields)
        for (int i = 1; i <= BandMembers; ++i)
            keys << MemberKey(i, field);
    return keys;
}

int MemberCountOf(const QString& stored) {
    const auto value = ReadDecimal(QStringView(stored));
    if (!value)
        return BandMembers;
    return int(std::clamp(std::round(*value), 1.0, double(BandMembers)));
}

BandDetails LoadBand(const BandDefaults& defaults) {
    BandDetails band;
    band.bandName = BandValue("bandname", defaults.newBand);
    band.bandDetails = BandValue("banddetails", "");
    band.members = MemberCountOf(BandValue("members", "6"));
    for (int i = 0; i < BandMembers; ++i)
        band.member[i].name = BandValue(MemberKey(i + 1, "name"), defaults.tabNames[i]);
    for (int f = 1; f < 6; ++f)
        for (int i = 0; i < BandMembers; ++i)
            *Field(band.member[i], f) =
                BandValue(MemberKey(i + 1, Fields[f]), defaults.noneSpecified);
    return band;
}

void SaveBand(const BandDetails& band) {
    SaveSetting(BandSection, "members", QString::number(band.members));
    SaveSetting(BandSection, "banddetails", band.bandDetails);
    SaveSetting(BandSection, "bandname", band.bandName);
    for (int f = 0; f < 6; ++f)
        for (int i = 0; i < BandMembers; ++i) {
            BandMember copy = band.member[i];
            SaveSetting(BandSection, MemberKey(i + 1, Fields[f]), *Field(copy, f));
        }
}
