#pragma once
// The band manager's store: section "Band" of the per-user settings, 39 text values.
#include <QString>
#include <QStringList>

#include <array>

inline constexpr int BandMembers = 6;
inline constexpr const char* BandSection = "Band";

struct BandMember {
    QString name, address, telephone, email, instrument, equipment;
};

struct BandDetails {
    QString bandName;
    QString bandDetails;
    int members = 6;
    std::array<BandMember, BandMembers> member;
};

// What a key that is not stored yet reads as.
struct BandDefaults {
    QString newBand;                           // strNewBand
    QString noneSpecified;                     // strNoneSpecified
    std::array<QString, BandMembers> tabNames; // the tabs' captions at the time of the read
};

// The 39 keys in the order the unload writes them.
QStringList BandSettingKeys();
// A member key: "member" + 1..6 + "name", "address", "telephone", "email", "instrument",
// "equipment".
QString MemberKey(int member, const char* field);

BandDetails LoadBand(const BandDefaults& defaults);
// Writes all 39 values; members beyond the count keep theirs too.
void SaveBand(const BandDetails& band);
// A stored member count as the slider takes it: 1..6; anything that is no number gives 6.
int MemberCountOf(const QString& stored);
