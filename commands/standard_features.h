#pragma once
// How every program composes its bot: the owner engine, the enforcers, the
// operators' channel and the moderation routines, each a feature of its own.
namespace vantors {

class Bot;

void ComposeStandardFeatures(Bot& bot);

}  // namespace vantors
