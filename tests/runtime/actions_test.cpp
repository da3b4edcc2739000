/*
 * Registers one action with a manager, records a call to it and replays the recording into a
 * player callback that notes the number and status it gets. Recording has to be switched on before
 * the call that is to be kept.
 */
#include "host/actions.h"

#include <gtest/gtest.h>

TEST(ActionManager, RecordsOnlyWhileRecordingAndPlaysByName) {
  host::ActionManager m;
  std::vector<std::pair<int32_t, int32_t>> played;  // number, dialog status
  m.setPlayer([&](const host::RegisteredAction& a, int32_t status, host::ActionParams*) {
    played.emplace_back(a.number, status);
    return ASErr{0};
  });
  host::RegisteredAction a;
  a.name = "KVX_VARDA_Open";
  a.number = 1002;
  ASSERT_EQ(m.add(a), kNoErr);
  EXPECT_EQ(m.add(a), kSPBadParameterError);  // one action per name

  host::ActionParams p;
  p.values[VARDA_FOURCC('p', 'a', 't', 'h')] = std::string("/tmp/a.csv");
  m.record("KVX_VARDA_Open", 3, &p);
  EXPECT_TRUE(m.recorded().empty());
  m.setRecording(true);
  m.record("KVX_VARDA_Open", 3, &p);
  ASSERT_EQ(m.recorded().size(), 1u);
  EXPECT_EQ(
      std::get<std::string>(m.recorded()[0].params.values.at(VARDA_FOURCC('p', 'a', 't', 'h'))),
      "/tmp/a.csv");

  EXPECT_EQ(m.play("unknown", 0, nullptr), kSPBadParameterError);
  EXPECT_EQ(m.replay(m.recorded()), kNoErr);
  ASSERT_EQ(played.size(), 1u);
  // Recording was given only the name and status 3, so 1002 comes from the registration.
  EXPECT_EQ(played[0], std::make_pair(1002, 3));
}
