/*
 * Makes display names and number tags for players from random draws. A name joins one entry of
 * each word list with a space, and a tag is a number padded to four digits. Both functions draw
 * from the shared random source and keep no record of what they gave out, so two players can
 * receive the same name or the same tag.
 */
#include "progression/player/PlayerNames.h"

#include <fmt/format.h>

#include "base/math/Random.h"

namespace vallowyn {

namespace {

// Entries are single words, hyphen included as in "Quick-witted", so the one space in a finished
// name separates the two halves. An entry must not be null, because fmt refuses a null C string.
constexpr const char* NamePrefixes[] = {
    "Accomplished",  "Adaptable",     "Adept",           "Affectionate", "Agreeable",   "Amazing",    "Ambitious",
    "Amusing",       "Articulate",    "Awesome",         "Brave",        "Bright",      "Charming",   "Calm",
    "Cheerful",      "Compassionate", "Glowing",         "Creative",     "Courageous",  "Dazzling",   "Decisive",
    "Dynamic",       "Determined",    "Efficient",       "Enchanting",   "Engaging",    "Exuberant",  "Excellent",
    "Energetic",     "Blue",          "Green",           "Pink",         "Aqua",        "Brown",      "Maroon",
    "Plum",          "Expert",        "Fabulous",        "Fearless",     "Friendly",    "Funny",      "Generous",
    "Gentle",        "Glimmering",    "Glittering",      "Gregarious",   "Helpful",     "Hilarious",  "Imaginative",
    "Incredible",    "Independent",   "Insightful",      "Inquisitive",  "Intelligent", "Inventive",  "Kind",
    "Knowledgeable", "Likable",       "Lovely",          "Lustrous",     "Magnificent", "Marvelous",  "Modest",
    "Nice",          "Observant",     "Optimistic",      "Organized",    "Outstanding", "Personable", "Philosophical",
    "Pioneering",    "Powerful",      "Practical",       "Productive",   "Proficient",  "Qualified",  "Quick-witted",
    "Relaxed",       "Remarkable",    "Resourceful",     "Responsible",  "Reliable",    "Sincere",    "Sleek",
    "Splendid",      "Stellar",       "Straightforward", "Super",        "Thoughtful",  "Stunning",   "Unique",
    "Upbeat",        "Vibrant",       "Vivacious",       "Vivid",        "Witty",       "Wondrous",   "Wonderful",
    "Wacky",         "Zany",          "Abundant"};

// Entries may repeat, as Frog and Tiger do, so don't treat this as a list of distinct values.
constexpr const char* PlayerNamePostfixes[] = {
    "Bamboo",     "Moss",      "Cactus",   "Eucalyptus",  "Fig",      "Orchid",      "Philodendron", "Fern",
    "Pine",       "Daisy",     "Grass",    "Flower",      "Juniper",  "Palm",        "Cedar",        "Holly",
    "Basil",      "Daffodil",  "Redwood",  "Cottonwood",  "Hemlock",  "Edelweiss",   "Cypress",      "Sunflower",
    "Hosta",      "Hibiscus",  "Kiwi",     "Poppy",       "Maple",    "Fungi",       "Mushroom",     "Hydrangea",
    "Kale",       "Blueberry", "Web",      "Magnolia",    "Spider",   "Dog",         "Kohlrabi",     "Radish",
    "Parrot",     "Lamb",      "Turtle",   "Frog",        "Cat",      "Unicorn",     "Gnome",        "Vavaraver",
    "Grizzly",    "Bear",      "Mink",     "Bee",         "Wasp",     "Mosquito",    "Fly",          "Eagle",
    "Sparrow",    "Hawk",      "Falcon",   "Frog",        "Goat",     "Lion",        "Tiger",        "Horse",
    "Donkey",     "Pig",       "Wolf",     "Penguin",     "Panther",  "Beetle",      "Butterfly",    "Moth",
    "Cobra",      "Armadillo", "Catfish",  "Salmon",      "Crab",     "Rattlesnake", "Elephant",     "Ant",
    "Wildebeest", "Rhino",     "Elephant", "Moose",       "Deer",     "Cougar",      "Panther",      "Shark",
    "Crab",       "Octopus",   "Axolotl",  "Worm",        "Gecko",    "Salamander",  "Fox",          "Mouse",
    "Toad",       "Scorpion",  "Bat",      "Tiger",       "Swallow",  "Baboon",      "Eagle",        "Barnacle",
    "Bullfrog",   "Buffalo",   "Owl",      "Caterpillar", "Lynx",     "Centipede",   "Chicken",      "Turkey",
    "Viper",      "Blobfish",  "Loon",     "Cricket",     "Crocodile"};

// Upper bound of the draw for a tag. It must not grow past 10000, or a tag could have five digits.
constexpr int TagCount = 9999;

} // namespace

std::string GenerateRandomPlayerName() {
    // The picked pointers refer to string literals, which live as long as the program, so nothing
    // needs copying before the format call.
    const char* prefix = Random::Shared().Pick(NamePrefixes);
    const char* postfix = Random::Shared().Pick(PlayerNamePostfixes);
    return fmt::format("{} {}", prefix, postfix);
}

std::string GenerateRandomPlayerTag() {
    // The width pads with zeros but does not cut: 7 becomes "0007" and 123 becomes "0123", while
    // 12345 would keep its five digits. The result is text because a number would lose the leading
    // zeros.
    return fmt::format("{:04}", Random::Shared().Below(TagCount));
}

} // namespace vallowyn
