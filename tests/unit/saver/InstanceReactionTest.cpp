/*
 * Checks `reactionTo`, which picks what to do from another running instance's reply and this
 * instance's own mode. For the full-screen or preview reply and the saver-window reply, a saver
 * closes the other and goes on, while a preview brings the other to the front. A password-change
 * reply ends either mode, and any other reply tried (0, 1, 6404) lets it go on.
 */
#include "RunningInstance.h"
#include "SaverMessages.h"

#include <gtest/gtest.h>

namespace {
struct ReactionCase
{
    int reply;
    InstanceReaction asSaver;
    InstanceReaction asPreview;
};

class InstanceReactionTable : public testing::TestWithParam<ReactionCase>
{
};
} // namespace

TEST_P(InstanceReactionTable, ReactsByReplyAndOwnMode)
{
    const ReactionCase& c = GetParam();
    // The second argument is false for a saver and true for a preview, matching the `asSaver` and
    // `asPreview` columns.
    EXPECT_EQ(reactionTo(c.reply, false), c.asSaver);
    EXPECT_EQ(reactionTo(c.reply, true), c.asPreview);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, InstanceReactionTable,
    testing::Values(ReactionCase{replyFullScreenOrPreview, InstanceReaction::closeOtherThenGoOn,
                                 InstanceReaction::bringOtherToFront},
                    ReactionCase{replyScreenSaverWindow, InstanceReaction::closeOtherThenGoOn,
                                 InstanceReaction::bringOtherToFront},
                    ReactionCase{replyPasswordChange, InstanceReaction::end, InstanceReaction::end},
                    ReactionCase{0, InstanceReaction::goOn, InstanceReaction::goOn},
                    ReactionCase{6404, InstanceReaction::goOn, InstanceReaction::goOn},
                    ReactionCase{1, InstanceReaction::goOn, InstanceReaction::goOn}));
