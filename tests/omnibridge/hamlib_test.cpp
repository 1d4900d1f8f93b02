// The Hamlib pieces against the library itself: the mode mapping, the version check, the
// model list, and a connection to Hamlib's dummy rig (opened in this process, no device) and
// to addresses where nothing answers.
#include <gtest/gtest.h>

#include "hamlib/hamlib_connection.h"
#include "hamlib/hamlib_models.h"

namespace korvel::omnibridge {
namespace {

// Each pair is a Hamlib mode and the RigMode that rigModeOf must give for it. The reversed CW mode
// also maps to CW. FM, AM, PKTUSB and RTTY map to Other, and RIG_MODE_NONE maps to Unknown.
TEST(HamlibModes, TheWindowsModesFromHamlibs) {
    const std::pair<rmode_t, RigMode> cases[] = {
        {RIG_MODE_CW, RigMode::CW},        {RIG_MODE_CWR, RigMode::CW},
        {RIG_MODE_LSB, RigMode::LSB},      {RIG_MODE_USB, RigMode::USB},
        {RIG_MODE_FM, RigMode::Other},     {RIG_MODE_AM, RigMode::Other},
        {RIG_MODE_PKTUSB, RigMode::Other}, {RIG_MODE_RTTY, RigMode::Other},
        {RIG_MODE_NONE, RigMode::Unknown},
    };
    // rig_strrmode puts the mode's name in the failure message, so a failing pair can be told from
    // the others.
    for (const auto& [mode, expected] : cases)
        EXPECT_EQ(rigModeOf(mode), expected) << rig_strrmode(mode);
}

// Only the major and minor numbers decide. 4.5.5 against 4.5.4 matches, but 4.6 against 4.5.4 does
// not. A string with no number never matches, and neither do two empty strings.
TEST(HamlibVersion, MajorAndMinorMustMatch) {
    EXPECT_TRUE(sameHamlibVersion("Hamlib 4.5.4 Jan 10 01:31:41Z 2023 SHA=921cc5", "4.5.4"));
    EXPECT_TRUE(sameHamlibVersion("Hamlib 4.5.5", "4.5.4"));
    EXPECT_FALSE(sameHamlibVersion("Hamlib 4.6", "4.5.4"));
    EXPECT_FALSE(sameHamlibVersion("Hamlib 3.3", "4.5"));
    EXPECT_FALSE(sameHamlibVersion("Hamlib", "4.5.4"));
    EXPECT_FALSE(sameHamlibVersion("", ""));
    // The library found at run time must agree in major and minor with the version the build
    // names.
    EXPECT_TRUE(sameHamlibVersion(hamlibRuntimeVersion(), KORVEL_HAMLIB_VERSION));
}

TEST(HamlibModels, TheListHasTheNetworkAndDummyRigs) {
    // Turns off Hamlib's own debug output before the backends are listed.
    rig_set_debug(RIG_DEBUG_NONE);
    const std::vector<RigModel> models = hamlibModels();
    ASSERT_GT(models.size(), 100u);
    bool net = false, dummy = false;
    for (const RigModel& model : models) {
        // Model 2 must be listed with a network port and model 1 with no port at all.
        net |= model.number == 2 && model.port == PortKind::Network;
        dummy |= model.number == 1 && model.port == PortKind::None;
    }
    EXPECT_TRUE(net);
    EXPECT_TRUE(dummy);
}

TEST(HamlibConnection, ReadsTheDummyRigAndReportsWhatCannotBeOpened) {
    rig_set_debug(RIG_DEBUG_NONE);
    HamlibConnection dummy;
    // The config is model, port and speed. Model 1 opens with an empty port and speed 0.
    ASSERT_EQ(dummy.open({1, "", 0}).kind, OpenResult::Kind::Opened);
    const ReadResult read = dummy.read();
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_GT(read.rxHz, 0);
    // The dummy rig gives a transmit frequency equal to the receive one.
    EXPECT_EQ(read.txHz, read.rxHz);
    dummy.close();
    // After close, a read must fail rather than reach the closed rig.
    EXPECT_FALSE(dummy.read().ok);

    HamlibConnection unknown;
    // A model number Hamlib does not know gives UnknownModel, not Failed.
    EXPECT_EQ(unknown.open({999999, "", 0}).kind, OpenResult::Kind::UnknownModel);

    // Port 1 on loopback: nothing listens, the connection is refused at once.
    HamlibConnection nobody;
    const OpenResult refused = nobody.open({2, "127.0.0.1:1", 0});
    EXPECT_EQ(refused.kind, OpenResult::Kind::Failed);
    EXPECT_FALSE(refused.error.empty());
    // The error text must hold no line break.
    EXPECT_EQ(refused.error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace korvel::omnibridge
