/*
 * Holds the opening talks as compile-time tables, so nothing here runs. A `Talk` joins one
 * `Staging`, shared by both languages, with two sets of `Lines`, and three talks make a game's
 * `Talks`. The tables are `inline constexpr`: the program shares one object of each, and the
 * pointer that a `GameRow` keeps in `talks` stays valid throughout. Rows are filled by position,
 * so reordering the members of these structs means rewriting the rows.
 */
#pragma once

#include <array>

/// The opening talks as they are written down: three for a game, each with its lines in English and in Chinese. A
/// game's row in `kGames` names its talks.
namespace tavvy::dialogues {

// `using enum` below lets the rows write these names bare. `Princess` is the zero value, so an
// empty `Staging` has her first.
enum class Speaker { Princess, Guest };

// What doesn't depend on the language. A row writes it once, so a change alters the English and
// the Chinese exchange alike.
struct Staging {
    Speaker first;
    // A number from the small-figure table (`QModelTemplate`), not the full-size one: 7 is Dodo
    // here but a dog there. The rows use 2 to 7, since 1 is the princess herself. A line that
    // names the guest must agree with it: the first kite talk says "Dodo" and has 7.
    int guestFigure;
    // Comes before the guest's animation even where the guest speaks first. Both are plain
    // strings, so a swapped pair still compiles.
    const char* princessAnimation;
    const char* guestAnimation;
};

/// The label that wraps long lines.
constexpr const char* kWrapped = "talk_02";

// One side's words in one language. The defaults let a row stop early: with two values the label
// stays "talk", and a third such as `kWrapped` replaces it.
struct Line {
    // Set by hand for each language: the princess's first tail line has 2.2 in English and 5.0 in
    // Chinese. Changing a text doesn't adjust it.
    float seconds = 0;
    const char* text = nullptr;
    // Chosen line by line, not worked out from the text's length. The languages choose apart: in
    // the second tail talk the princess's line has `kWrapped` in Chinese and the default in
    // English.
    const char* label = "talk";
};

// Both sides of an exchange in a fixed order that says nothing about who opens. Lines entered in
// speaking order would, in a talk that the guest opens, give each side the other's words.
struct Lines {
    Line princess;
    Line guest;
};

/// One exchange: who speaks first and how, then the lines in English and in Chinese.
struct Talk {
    // A talk left out of a table gets princess first, figure 0 and null animations. `Talks` has
    // room for three, so a table with two rows still compiles, its third talk blank with null
    // texts; a fourth row is refused.
    Staging staging{};
    Lines lines;
    // Has the same type as `lines`, so a row with the two languages swapped compiles too. Seconds
    // and labels are its own; none carry over from the English.
    Lines chineseLines;
};

/// A game's talks, which the game's first scene takes in turn.
using Talks = std::array<Talk, 3>;

using enum Speaker;

// clang-format off
// The mermaid tail
inline constexpr Talks kTailTalks = {{
    {{Guest,    7, "aniSmile",  "aniMark01"},
     {{2.2f, "You should have a beautiful tail first. "},
      {2.0f, "I wanna become a mermaid.", kWrapped}},
     {{5.0f, "首先你得有一条漂亮的鱼尾呀，嘻嘻。"},
      {3.0f, "好想变成一只美人鱼呀！"}}},
    {{Guest,    5, "aniNod",    "aniWow"},
     {{2.0f, "Sure! It really suits you."},
      {3.4f, "Wow~ What a beautiful tail! Can I have it?", kWrapped}},
     {{2.7f, "当然可以，它真的很适合你呢！", kWrapped},
      {5.0f, "哇哦，这么美丽的鱼尾可以送给我吗？"}}},
    {{Princess, 6, "aniMark02", "aniSmile"},
     {{3.0f, "Michelle, what kind of tail do you like best?"},
      {2.0f, "The ones I made myself. "}},
     {{4.0f, "你觉得什么样的鱼尾最好看呢？"},
      {4.0f, "只要是我亲手做的鱼尾都好看，嘻嘻。"}}},
}};

// The folding fan
inline constexpr Talks kFanTalks = {{
    {{Guest,    4, "aniWow",    "aniSalute"},
     {{2.0f, "Wow~ I want a pretty fan too."},
      {3.0f, "Everyone in my country loves to make fans."}},
     {{2.8f, "哇哦！我也想拥有一把漂亮的扇子。"},
      {3.0f, "我的国家里，每个人都很爱做扇子呢！"}}},
    {{Guest,    2, "aniWave",   "aniNod"},
     {{2.0f, "Hee hee~ Thank you."},
      {3.7f, "This fan is really nice. It suits you well."}},
     {{2.0f, "哈哈，谢谢夸奖。"},
      {3.0f, "这把扇子真漂亮，很适合你呢。"}}},
    {{Princess, 3, "aniTalk",   "aniTalk"},
     {{4.0f, "Mmm... This fragrance makes the fan smell wonderful.", kWrapped},
      {2.0f, "You're right. It's very elegant."}},
     {{4.0f, "这把扇子用起来有股香香的味道呢！"},
      {3.7f, "是呀，我也闻到了呢！非常优雅！"}}},
}};

// The kite
inline constexpr Talks kKiteTalks = {{
    {{Princess, 7, "aniBubble", "aniWow"},
     {{4.0f, "Dodo, it took me lots of time to make this kite. It's a gift for you.", kWrapped},
      {2.5f, "Thank you, Tavvy. It looks great. How did you make it?", kWrapped}},
     {{5.0f, "妮娜，这个风筝我做了好久呢，送给你！"},
      {6.5f, "谢谢Tavvy，真好看呀，能告诉我怎么做的吗？"}}},
    {{Guest,    6, "aniMark01", "aniMark02"},
     {{3.0f, "To make it fly, you gotta keep it away from the clouds.", kWrapped},
      {3.0f, "Tavvy, why does your kite fly higher than mine?"}},
     {{3.0f, "要注意躲开乌云呀！这样就会飞得更高啦。"},
      {5.0f, "Tavvy，为什么你的风筝比我的风筝飞得高呢？"}}},
    {{Princess, 3, "aniSad",    "aniMark03"},
     {{5.0f, "Oops! My kite is broken, and I can't fly it. What should I do?", kWrapped},
      {1.5f, "Don't worry! I can fix it for you."}},
     {{6.0f, "哎呀，风筝被我弄坏了，飞不起来了，怎么办呀。"},
      {3.7f, "没关系，我可以帮你修好它，交给我吧！"}}},
}};

// The ice lollies
inline constexpr Talks kLollyTalks = {{
    {{Guest,    4, "aniSmile",  "aniShake"},
     {{1.5f, "It's really cute!"},
      {2.0f, "The popsicle looks too lovely to eat."}},
     {{2.0f, "哈哈，真的是太可爱啦！"},
      {4.0f, "好可爱的冰棒呀，我都舍不得吃掉呢！"}}},
    {{Princess, 5, "aniSalute", "aniNod"},
     {{3.5f, "I wanna make a super cute popsicle. Want to join me?", kWrapped},
      {1.5f, "Well, let's do it."}},
     {{4.0f, "我想做一个超可爱的冰棒，要加入吗？"},
      {2.0f, "那就让我们开始吧！"}}},
    {{Guest,    7, "aniWow",    "aniMark01"},
     {{1.5f, "It must be very tasty!"},
      {6.0f, "Popsicles are a must for summer. Let's try some. Delicious?", kWrapped}},
     {{2.0f, "哈哈，一定非常美味呢！"},
      {6.0f, "夏天就是吃冰棒的季节呢！大家来尝尝看，好吃吗？"}}},
}};

// The cotton candy
inline constexpr Talks kCandyTalks = {{
    {{Guest,    2, "aniBubble", "aniNod"},
     {{2.0f, "Hee hee~ Thank you."},
      {2.8f, "You made this cotton candy? Nice job!"}},
     {{2.0f, "哈哈，谢谢夸奖。"},
      {5.0f, "这个棉花糖是你做的吗？做的真不错！"}}},
    {{Guest,    3, "aniMark01", "aniSmile"},
     {{2.5f, "I'll show you how to make one."},
      {4.0f, "This cotton candy looks so delicious. I want to make some now!", kWrapped}},
     {{2.0f, "哈哈，我来教你做吧！"},
      {5.0f, "棉花糖看起来真好吃，我也忍不住想试着做一个呢！"}}},
    {{Guest,    6, "aniIdea",   "aniSalute"},
     {{1.7f, "Wow~ It's tasty and pretty."},
      {3.0f, "Tavvy, why not try some of my cotton candy?"}},
     {{4.0f, "哇哦，不仅好吃，还特别好看呢！"},
      {3.0f, "Tavvy,快来尝尝我做的棉花糖！"}}},
}};

// The donuts
inline constexpr Talks kDonutTalks = {{
    {{Princess, 7, "aniMark03", "aniMark01"},
     {{3.0f, "I'd like to make a donut that looks like a pig."},
      {2.0f, "I'm really looking forward to it.", kWrapped}},
     {{3.0f, "我要做个小猪模样的甜甜圈！"},
      {2.0f, "哇~真的好期待呢！"}}},
    {{Guest,    6, "aniSalute", "aniBubble"},
     {{2.5f, "I'll show you how to make one."},
      {3.0f, "Hi, Tavvy! Is it difficult to make donuts?", kWrapped}},
     {{2.0f, "哈哈，我来教你做吧！"},
      {4.0f, "嘿，Tavvy，甜甜圈做起来难吗？"}}},
    {{Princess, 5, "aniSmile",  "aniSmile"},
     {{2.5f, "Donuts are really sweet."},
      {2.7f, "Seeing these lovely donuts puts me in a good mood.", kWrapped}},
     {{2.5f, "甜甜圈真是甜到我的心里去了呀！"},
      {5.0f, "看到这么多可爱的甜甜圈，心情都忍不住好很多呢！"}}},
}};

// The spa
inline constexpr Talks kSpaTalks = {{
    {{Princess, 6, "aniTalk",   "aniNod"},
     {{4.0f, "Your skin needs more care in the summer. Let's get a spa treatment.", kWrapped},
      {2.0f, "Right, you'll be as cute as me."}},
     {{7.0f, "夏天也要记得做美容哟，炎炎夏日，皮肤更需要保护呢！"},
      {3.7f, "是呀，这样就会和我一样可爱呢！"}}},
    {{Guest,    4, "aniWave",   "aniMark02"},
     {{1.0f, "I wanna try them all. "},
      {2.0f, "Do you want a back massage or facial care?"}},
     {{4.0f, "都想做呢，一个一个来吧，嘻嘻。"},
      {5.0f, "Tavvy，你想做背部护理还是面部护理呢？"}}},
    {{Princess, 5, "aniMark02", "aniShake"},
     {{2.5f, "Do you think John will get a spa treatment?"},
      {1.7f, "Boys don't need any spa."}},
     {{2.0f, "约翰他们也要来做美容吗？"},
      {5.0f, "男孩子不需要做SPA，这样才有男人味嘛，嘿嘿。"}}},
}};

// The letter in a bottle
inline constexpr Talks kLetterTalks = {{
    {{Princess, 2, "aniWow",    "aniWow"},
     {{4.0f, "It's said that drift bottles will make your blessings come true."},
      {1.5f, "Wow, so exciting!"}},
     {{6.0f, "听说把自己的祝福放进漂流瓶里扔进海里就可以实现啦！"},
      {2.0f, "哇哦，那真是令人期待呢！"}}},
    {{Guest,    4, "aniNod",    "aniMark01"},
     {{2.5f, "Whoever is meant to pick it up. It's destiny!"},
      {2.0f, "Who will pick up my drift bottle?"}},
     {{5.0f, "哈哈捡到它的人，一定和你非常的有缘分！"},
      {4.0f, "不知道我的漂流瓶会被谁捡到呢？"}}},
    {{Guest,    6, "aniSmile",  "aniSmile"},
     {{2.2f, "Let's open it and see what's inside."},
      {2.0f, "I found a drift bottle."}},
     {{3.0f, "快打开看看，写的是什么呀？"},
      {3.0f, "诶，我捡到一个漂流瓶！"}}},
}};

// The fishing
inline constexpr Talks kFishingTalks = {{
    {{Princess, 5, "aniWow",    "aniWave"},
     {{2.0f, "Be careful! Or the fish may swim away!"},
      {2.0f, "Oh, sweeties, don't run away!"}},
     {{3.0f, "小心捞，不然鱼就跑掉拉~"},
      {2.5f, "小金鱼乖乖的，不要跑呀！"}}},
    {{Guest,    4, "aniShake",  "aniWow"},
     {{2.0f, "Awesome! But can you do me a favor?"},
      {2.0f, "Look~ I caught a cute goldfish."}},
     {{5.0f, "好厉害呢，我还一条没捞到，来帮帮我吧！"},
      {5.0f, "Tavvy，你看！我捞到一条好可爱的小金鱼！"}}},
    {{Guest,    2, "aniMark01", "aniMark01"},
     {{2.0f, "You're right. Wanna join me?"},
      {2.2f, "Catching fish looks like fun.", kWrapped}},
     {{3.0f, "要一起来玩吗？捞金鱼可好玩了！"},
      {4.0f, "捞金鱼看起来很好玩的样子。"}}},
}};

// The memory cards
inline constexpr Talks kCardTalks = {{
    {{Guest,    7, "aniBubble", "aniIdea"},
     {{2.8f, "Don't you know I have a good memory?"},
      {3.0f, "Tavvy, I am going to test your memory."}},
     {{5.0f, "妮娜，这个你可考不住我，我可聪明拉。"},
      {3.0f, "Tavvy，让我来考考你的记忆力。"}}},
    {{Guest,    3, "aniMark03", "aniSalute"},
     {{2.0f, "Really? Show me, please!"},
      {1.5f, "I am good at memory games!"}},
     {{3.0f, "真的吗？快露一手给我看看吧！"},
      {3.0f, "玩这种记忆游戏我最拿手了！"}}},
    {{Princess, 2, "aniSad",    "aniMark01"},
     {{3.7f, "Joyce, come and try this game. It's so difficult for me."},
      {1.8f, "Don't worry. Let me show you."}},
     {{4.0f, "乔斯，你快来试试这个游戏吧，我觉得好难呀！"},
      {3.0f, "别担心，我和你一起玩。"}}},
}};

// The animal hunt
inline constexpr Talks kHuntTalks = {{
    {{Princess, 7, "aniMark02", "aniMark03"},
     {{3.5f, "Oh, look at these little cuties. Which one is the naughtiest?", kWrapped},
      {1.0f, "It's not gonna be easy."}},
     {{5.0f, "哇，这里有好多小动物呀！不知道谁最调皮呢？"},
      {5.0f, "要从里面找出最调皮的那个可不简单呢！"}}},
    {{Princess, 5, "aniMark01", "aniIdea"},
     {{2.5f, "Where is it? Please give me a hand, Angela!"},
      {0.8f, "Here, it's here!"}},
     {{6.0f, "诶呀小可爱，在哪里呀？安吉拉快来跟我一起找！"},
      {2.0f, "我找到了！就在这里！"}}},
    {{Guest,    4, "aniNod",    "aniWow"},
     {{0.6f, "Yes, they are!"},
      {3.2f, "Wow~ These animals are so lovely."}},
     {{3.0f, "是呀，真是令人眼花缭乱呢！"},
      {5.0f, "哇喔，这些动物都好可爱啊！活蹦乱跳的！", kWrapped}}},
}};
// clang-format on

}  // namespace tavvy::dialogues
