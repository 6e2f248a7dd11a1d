#pragma once
// The pair-matching scenes, built on whatever content they are given, so the
// level scenes can reuse them with other categories or pair sets.
#include <string_view>

namespace nadi {

class Node;

// Pictures of `category` ("categories/<category>.tsv"), each matched with its word.
// `mainMenu`: where its 主選單 leads, when not the level menu.
void BuildDovPictures(Node& root, std::string_view category, std::string_view mainMenu = {});
// Word pairs of `set` ("dov/<set>.tsv"), each word matched with its partner.
void BuildDovWords(Node& root, std::string_view set);

// A level of the table that plays "Dov": the word-pair set named by its
// category when there is one, otherwise the category's pictures with their
// words. The levels play pictures: a child who cannot read yet sees what to
// match and hears each word on a tap.
struct LevelEntry;
void BuildDovLevel(Node& root, const LevelEntry& level);

// Points for one matched pair: 100, or more for a short list, so that
// clearing every pair is always worth at least the 1400 that opens the next
// level.
float DovPointsPerPair(size_t pairCount);

}  // namespace nadi
