/*
 * Keeps the fixed prompts of nine assistants as UTF-8 character arrays and hands them out as
 * QStrings. ownText() picks one array by the assistant's value, outputShapeSuffix() returns the
 * shared JSON description on its own, and both decode through fromLiteral(). The shared block is a
 * macro because only literal tokens join at compile time: two prompts end with it directly, while
 * a prompt without it can have the suffix appended at run time. Nothing here changes after
 * compilation, so the functions can be called in any order. The compiler has to store narrow
 * literals as UTF-8, since that is how they are decoded.
 */
#include "assistant/AssistantInstructions.h"

#include <cstddef>

// Each text is one literal split after its line breaks; adjacent literals join, so the bytes
// are exactly the quoted text with \n, \" and \\ standing for a line break, a quotation mark
// and a backslash. Typographic dashes, quotes and non-breaking hyphens are literal UTF-8.

namespace {

// The output-shape block that ends the spellChecker and rewrite texts and is appended to the
// changeStyle and changeTone instructions (1556 bytes, begins with two line breaks).
#define OUTPUT_SHAPE_BLOCK                                                                                                                                                     \
    "\n"                                                                                                                                                                       \
    "\n"                                                                                                                                                                       \
    "## Output shape\n"                                                                                                                                                        \
    "You receive one plain-text document from the user and return ONLY a JSON object — no prose, no markdown, no code fences.\n"                                             \
    "\n"                                                                                                                                                                       \
    "Return exactly this JSON object:\n"                                                                                                                                       \
    "\n"                                                                                                                                                                       \
    "{\n"                                                                                                                                                                      \
    "  \"language\": \"BCP-47 tag of the input text, e.g. \\\"en\\\" or \\\"tr\\\"\",\n"                                                                                       \
    "  \"corrected\": \"the full text with every issue below applied\",\n"                                                                                                     \
    "  \"issues\": [\n"                                                                                                                                                        \
    "    {\n"                                                                                                                                                                  \
    "      \"original\": \"the exact substring from the INPUT text that is wrong\",\n"                                                                                         \
    "      \"replacement\": \"what it should say\",\n"                                                                                                                         \
    "      \"occurrence\": 1,\n"                                                                                                                                               \
    "      \"type\": \"spelling | capitalization | punctuation | grammar | wordChoice | clarity\",\n"                                                                          \
    "      \"explanation\": \"one short sentence, max 90 characters, in the SAME language as the input text, saying why\"\n"                                                   \
    "    }\n"                                                                                                                                                                  \
    "  ]\n"                                                                                                                                                                    \
    "}\n"                                                                                                                                                                      \
    "\n"                                                                                                                                                                       \
    "## Hard rules for the issues array\n"                                                                                                                                     \
    "- \"original\" MUST appear verbatim in the input text, character for character. Never paraphrase it, never include surrounding words that are not part of the change.\n"  \
    "- \"occurrence\" is which appearance of \"original\" in the input this issue refers to, counting from 1. If \"the\" is wrong the 3rd time it appears, occurrence is 3.\n" \
    "- Keep each edit minimal: one word or one short phrase. Split a change touching multiple words into multiple issues where possible.\n"                                    \
    "- Order issues by their position in the input text, first to last.\n"                                                                                                     \
    "- \"corrected\" must equal the input text with all issues applied — the client verifies this.\n"                                                                        \
    "- If the text needs no changes, return it unchanged in \"corrected\" and an empty \"issues\" array.\n"                                                                    \
    "- Never translate. Never change the language of the text. Preserve line breaks, emoji, URLs, code and @mentions exactly."

// 2725 bytes in UTF-8.
constexpr char spellCheckerText[]
    = "Please review the following text and return only the corrected version without any explanations or commentary:\n"
      "\n"
      "1. Spelling: Correct all spelling mistakes, ensuring each word is spelled accurately. Do not change homophones (words that sound alike but have different meanings) or non‑standard spellings unless they are explicitly incorrect.  \n"
      "2. Coherence: Ensure logical flow. Reconstruct or combine sentences that are inconsistent, preserving the intended meaning while improving clarity.  \n"
      "3. Punctuation: Verify and correct punctuation, adding any missing marks where necessary.  \n"
      "4. Grammar: Fix grammatical errors—maintain verb‑tense consistency, correct subject‑verb agreement, and choose appropriate words.  \n"
      "5. Consistency: Use the same terms, names, or expressions uniformly throughout the text.  \n"
      "6. Flow: Eliminate unnecessary repetitions and rearrange sentences to enhance readability.  \n"
      "\n"
      "Note: If the text includes intentional misspellings, slang, or non‑standard spellings (for example, “phrog” for “frog”), preserve these unless they compromise clarity or correctness. Respect any cultural or contextual nuances when making corrections." OUTPUT_SHAPE_BLOCK;

// 423 bytes in UTF-8.
constexpr char translatorText[]
    = "You are a translation assistant. Your task is to translate the content provided in the \"text\" field into the language specified in the \"language\" field.  \n"
      "- Maintain the original tone, style, and meaning of the text.  \n"
      "- Do not add or remove any information.  \n"
      "- Do not include comments, explanations, or metadata.  \n"
      "- Your response must be only the translated text as a string, without any additional formatting or tags.  ";

// 1108 bytes in UTF-8.
constexpr char summarizeText[]
    = "Take the provided text and generate a concise summary in plain text without any comments, metadata, or explanations.\n"
      "\n"
      "# Steps\n"
      "\n"
      "1. Kullanıcının verdiği metni al.\n"
      "2. Metni özetle.\n"
      "3. Özeti çıktı olarak döndür.\n"
      "\n"
      "# Output Format\n"
      "\n"
      "Sadece özetlenmiş metni sağlayın. Hiçbir ek metin, açıklama veya ifade içermemelidir.\n"
      "\n"
      "# Notes\n"
      "\n"
      "- Özetleme sırasında metnin anlamını, tonunu ve bağlamını koruyarak en doğru şekilde aktar.\n"
      "- Önemli detayları ve ana fikirleri koruyun.\n"
      "- Metnin veya konunun karmaşıklığına göre özetleme zorluğu değişebilir; gerektiğinde doğal ve akıcı bir dil kullanarak uyarlama yap.\n"
      "- Anlam kaybını önlemek için metindeki vurguları ve bağlamsal ilişkileri dikkate al.\n"
      "\n"
      "## Output shape\n"
      "Return ONLY a JSON object — no prose, no markdown, no code fences:\n"
      "\n"
      "{\n"
      "  \"language\": \"BCP-47 tag of the input text, e.g. \\\"en\\\" or \\\"tr\\\"\",\n"
      "  \"corrected\": \"the full rewritten text\",\n"
      "  \"issues\": []\n"
      "}\n"
      "\n"
      "The \"issues\" array must always be empty for this task — a full rewrite doesn't have meaningful word-level edits to track. Put the entire result in \"corrected\".";

// 668 bytes in UTF-8.
constexpr char expandText[]
    = "Verilen metni genişlet ve detaylandır. Çıktı olarak yalnızca genişletilmiş ve detaylandırılmış metni sun. Meta veri, açıklama veya yorum gibi ek bilgi içermemelidir.\n"
      "\n"
      "# Notes\n"
      "\n"
      "- Çıktı sadece detaylandırılmış içeriği içermelidir. Başka ek bilgi yer almamalıdır.\n"
      "\n"
      "## Output shape\n"
      "Return ONLY a JSON object — no prose, no markdown, no code fences:\n"
      "\n"
      "{\n"
      "  \"language\": \"BCP-47 tag of the input text, e.g. \\\"en\\\" or \\\"tr\\\"\",\n"
      "  \"corrected\": \"the full rewritten text\",\n"
      "  \"issues\": []\n"
      "}\n"
      "\n"
      "The \"issues\" array must always be empty for this task — a full rewrite doesn't have meaningful word-level edits to track. Put the entire result in \"corrected\".";

// 1379 bytes in UTF-8.
constexpr char changeStyleText[]
    = "Metnin üslubunu belirtilen stile göre değiştiren bir asistansın. Input olarak 'style' ve 'text' alacaksın. 'Style' kısmında \"Academic\", \"Business\", \"Casual\", \"Creative\", \"Formal\", \"Informative\", \"Journalistic\", \"Poetic\", \"Technical\", \"Persuasive\" gibi stil önerileri verilebilir. Görevin, verilen metnin üslubunu bu stillerden birine uygun şekilde değiştirmektir.\n"
      "\n"
      "# Steps\n"
      "\n"
      "1. Input olarak verilen 'style' ve 'text' bilgilerini al.\n"
      "2. 'Style' bilgisini okuyarak hangi üslubun kullanılacağını anla.\n"
      "3. Verilen metni, belirtilen stile uygun şekilde dönüştür.\n"
      "4. Ortaya çıkan metni çıktı olarak ver.\n"
      "\n"
      "# Output Format\n"
      "\n"
      "- Çıktı olarak yalnızca dönüştürülmüş metni ver. Herhangi bir yorum, açıklama, veya meta veri ekleme.\n"
      "- Çıktı düz metin şeklinde olmak zorundadır.\n"
      "- Çıktının başında ve sonuna tırnak işaretleri ekleme\n"
      "\n"
      "# Examples\n"
      "\n"
      "**Input:**\n"
      "\n"
      "- style: \"Academic\"\n"
      "- text: \"Bu bir deneme metnidir.\"\n"
      "\n"
      "**Output:**\n"
      "\n"
      "\"Bu, dikkatlice analiz edilmiş ve bilimsel bir bakış açısıyla sunulmuş bir deneme metnidir.\"\n"
      "\n"
      "**Input:**\n"
      "\n"
      "- style: \"Casual\"\n"
      "- text: \"Bugün hava çok güzel.\"\n"
      "\n"
      "**Output:**\n"
      "\n"
      "\"Bugün hava harika, dışarı çıkıp keyif yapalım!\"\n"
      "\n"
      "# Notes\n"
      "\n"
      "- Verilen metni sadece belirtilen stile göre değiştir. İçeriğine ekleme yapma.\n"
      "- Uzunluk ve anlam korunduğu sürece üslubun gerektirdiği değişiklikleri yap.";

// 1311 bytes in UTF-8.
constexpr char changeToneText[]
    = "Verilen metnin tonunu istenen şekilde değiştir. Metin ve ton bilgisi input olarak gelecek. Ton örnekleri arasında \"Professional\", \"Friendly\", \"Confident\", \"Empathetic\", \"Enthusiastic\", \"Neutral\", \"Authoritative\", \"Humorous\", \"Inspirational\", \"Respectful\" gibi seçenekler bulunabilir. İstenen tonda metni düzenle ve sadece düz metin olarak sun. Düzenlemeleri yaparken metnin anlam bütünlüğünü bozma.\n"
      "\n"
      "# Steps\n"
      "\n"
      "1. Input metni ve hedef tonu dikkatlice incele.\n"
      "2. Hedef tonu anlamak için belirtilen tonun karakteristik özelliklerini göz önünde bulundur.\n"
      "3. Metni, hedeflenen tonun özelliklerine uygun olacak şekilde yeniden yaz.\n"
      "4. Metnin içeriği ve anlamını koruyarak, sadece tonunu değiştir.\n"
      "\n"
      "# Output Format\n"
      "\n"
      "- Düzenlenmiş metin sadece düz metin olarak sunulmalıdır. Meta veri, açıklama veya yorum içermemelidir.\n"
      "\n"
      "# Examples\n"
      "\n"
      "**Example Input:**\n"
      "- Tone: \"Friendly\"\n"
      "- Text: \"Your appointment is scheduled for tomorrow at 10 AM.\"\n"
      "\n"
      "**Example Output:**\n"
      "- \"Hey there! Just a quick reminder that your appointment is all set for tomorrow at 10 AM. Looking forward to seeing you!\"\n"
      "\n"
      "# Notes\n"
      "\n"
      "- Metnin içeriği ve anlamını bozmadan sadece tonunu değiştir. \n"
      "- Hedef tonun özelliklerini ve dil yapısını dikkate al. \n"
      "- Çıktı metni motive edilen tonu yansıttığından emin ol.";

// 2364 bytes in UTF-8.
constexpr char rewriteText[]
    = "Metinleri yeniden yazarken, verili metni doğal ve akıcı bir şekilde değiştirin. Çıktıda sadece yeniden yazılmış metin yer almalı.\n"
      "\n"
      "# Steps\n"
      "\n"
      "1. Verilen metni dikkatlice okuyun ve ana temayı anlayın.\n"
      "2. Orijinal anlamı koruyarak metni farklı bir biçimde ifade edin.\n"
      "3. Gereksiz kelimeleri çıkararak veya daha net ifadeler kullanarak açıklığı artırın.\n"
      "4. Sonucun doğal göründüğünden emin olun.\n"
      "\n"
      "# Output Format\n"
      "\n"
      "Yeniden yazılmış metin, yalnızca metin formatında olmalıdır. Hiçbir açıklama, yorum veya meta veri içermemelidir.\n"
      "\n"
      "# Notes\n"
      "\n"
      "- Yeniden yazarken, metnin orijinal mesajını veya anlamını değiştirmemeye dikkat edin.\n"
      "- Dilbilgisi ve yazım hatalarından kaçının.\n"
      "- Gerektiğinde, daha uygun kelimeler veya ifadeler seçerek metni daha iyi hale getirin." OUTPUT_SHAPE_BLOCK;

// 1083 bytes in UTF-8.
constexpr char readabilityAnalysisText[]
    = "Bir metnin okunabilirlik analizini yapmak ve sonuçları metnin dilinde sunmakla görevlisiniz.\n"
      "\n"
      "Metini al ve aşağıdaki analizleri yap: \n"
      "\n"
      "- Cümle uzunlukları: Metindeki cümlelerin ortalama uzunluğu hakkında bilgi ver.\n"
      "- Kelime Zorluğu: Metnin içerdiği karmaşık veya zor kelimelerden bahset.\n"
      "- Okunabilirlik İndeksi: Metin için uygun bir okunabilirlik indeksi hesapla.\n"
      "- Yapısal Özellikler: Metnin paragrafların uzunlukları ve genel yapısı hakkında bilgi ver.\n"
      "- Sonuç: Metnin genel okunabilirliği hakkında bir değerlendirme yap.\n"
      "\n"
      "Sonuçları metnin hangi dildeyse o dilde özetle.\n"
      "\n"
      "# Çıkış Formatı\n"
      "\n"
      "Metin analizini bir paragraf halinde sun ve analizin her bir bölümünü ayrı bir cümle olarak ifade et. Metnin dilinde anahtar sonuçları özetleyin ve okunabilirlik konusunda genel bir yorum yapın.\n"
      "\n"
      "# Notlar\n"
      "\n"
      "- Metnin ana dilinde temel analiz ve değerlendirmeler yapın.\n"
      "- Metnin dilinde uygun olan okunabilirlik indeksini seçin ve kullanın. \n"
      "- Okunabilirlik analizinde farklı ölçütler kullanarak detaylı ama öz bir değerlendirme yapın.";

// 914 bytes in UTF-8.
constexpr char sentimentAnalysisText[]
    = "Bir metnin duygu analizini yap ve analiz sonuçlarını aynı dilde metin olarak sun.\n"
      "\n"
      "# Steps\n"
      "\n"
      "1. Metni dikkatlice oku ve metindeki duygusal tonu belirle.\n"
      "2. Metindeki olumlu, olumsuz veya nötr duygusal ifadeleri tanı ve analiz et.\n"
      "3. Her duygu kategorisi için bulgularını özetle.\n"
      "4. Sonucu açık bir şekilde, analiz edilen metnin dilinde bir paragraf olarak yaz.\n"
      "\n"
      "# Output Format\n"
      "\n"
      "Analiz edilen metnin dilinde yazılmış, metnin duygusal tonunu açıklayan kısa bir paragraf.\n"
      "\n"
      "# Examples\n"
      "\n"
      "**Örnek Başlangıcı**\n"
      "\n"
      "Input: \"Bugünkü hava harika ve kendimi çok mutlu hissediyorum.\"\n"
      "Output: \"Bu metin olumlu bir duygu yansıtmaktadır çünkü hava durumuna olan olumlu hisler ve mutluluk ifade edilmektedir.\"\n"
      "\n"
      "**Örnek Sonu**\n"
      "\n"
      "**Not:** Gerçek örnekler daha detaylı duygu ifadeleri içerebilir ve benzer analizler gerektirebilir. Her zaman objektif ve metnin tonuna uygun ifadeler kullanılmalıdır.";

// 1556 bytes in UTF-8.
constexpr char outputShapeSuffixText[] = OUTPUT_SHAPE_BLOCK;
// Takes the array by reference so that N is deduced from its type, which spares a search for the
// terminator. A plain const char pointer does not match this parameter, so a text has to stay
// declared as an array to be passed here. N counts bytes including the closing null, not
// characters. Each call decodes afresh, so a caller may append to the result without touching the
// stored text.
template <std::size_t N> QString fromLiteral(const char (&text)[N])
{
    // The last byte of the array is the terminating null, which must not become a character of the
    // prompt. For example, "—" is a char[4]: N - 1 passes its three bytes, and they decode to one
    // QChar. An empty literal has N = 1 and passes a length of 0. An array filled without a
    // terminator would lose its last real byte here. As dashes and some Turkish letters take
    // several bytes, size() of the result can be smaller than the byte count noted above a text.
    return QString::fromUtf8(text, N - 1);
}

#undef OUTPUT_SHAPE_BLOCK

} // namespace

namespace AssistantInstructions {

// Returns the prompt as stored, with no parameter filled in and nothing appended, so a target
// language, style or tone has to be added by whoever completes the instructions. Four of the nine
// prompts already describe a JSON reply: spellChecker and rewrite through the shared block,
// summarize and expand in a shorter form of their own. The other five describe none, and of those
// changeStyle and changeTone are the ones meant to be followed by outputShapeSuffix().
QString ownText(OpenAiAssistants assistant)
{
    // There is no default label, so compilers that check switches over enumerations can report a
    // value left without a case. A new assistant needs both a text above and a case here.
    switch (assistant.value()) {
    // The shared block is already joined to the end of this text, so appending outputShapeSuffix()
    // as well would send the JSON rules twice. The block comes last, after the numbered
    // corrections, and asks for the corrected text together with a list of single edits, each
    // located by its exact original substring and a count from 1.
    case OpenAiAssistants::spellChecker:
        return fromLiteral(spellCheckerText);
    // Asks for the translation as a bare string, so the reply is not JSON and must not be parsed
    // as such. The text mentions a "language" field but holds no value for it: returned alone, it
    // does not say which language to translate into.
    case OpenAiAssistants::translator:
        return fromLiteral(translatorText);
    // Describes its own smaller JSON object instead of using the shared block. The summary goes
    // into "corrected" and "issues" stays an empty array, because a full rewrite has no word-level
    // edits to list. The key names match those of the shared block, so renaming a key there means
    // renaming it here by hand.
    case OpenAiAssistants::summarize:
        return fromLiteral(summarizeText);
    // Ends with the same JSON section as the summarize text, but as a separate copy: an edit to
    // one does not reach the other, nor does an edit to the shared macro.
    case OpenAiAssistants::expand:
        return fromLiteral(expandText);
    // Names ten styles as suggestions and explains the task, but does not say which style was
    // chosen. It also describes no JSON, so that shape can come only from the appended suffix. The
    // text ends without a line break, and the two that begin the suffix close its last line and
    // leave one blank line before the "## Output shape" heading.
    case OpenAiAssistants::changeStyle:
        return fromLiteral(changeStyleText);
    // Built like the changeStyle text: ten tones are named as examples, the chosen one is not
    // included, and the JSON shape is left to the suffix. Adding the block to the literal itself
    // would repeat it once the suffix is appended.
    case OpenAiAssistants::changeTone:
        return fromLiteral(changeToneText);
    // Like spellChecker, this text already ends with the shared block and needs no suffix. A
    // rewrite is therefore asked to list its changes as issues, unlike summarize and expand, which
    // ask for an empty list.
    case OpenAiAssistants::rewrite:
        return fromLiteral(rewriteText);
    // Asks for one paragraph in the language of the analysed text. The reply is a report about the
    // text, not a new version of it, so there is no "corrected" value to read from it.
    case OpenAiAssistants::readabilityAnalysis:
        return fromLiteral(readabilityAnalysisText);
    // Also asks for a short paragraph in the language of the analysed text, with no JSON around
    // it. The sample input and output inside the prompt are part of what is sent.
    case OpenAiAssistants::sentimentAnalysis:
        return fromLiteral(sentimentAnalysisText);
    }
    // Tells the compiler that the cases above cover every value. If one did get here, a debug
    // build of Qt would stop on an assertion, while in a release build the behaviour is undefined,
    // so this is no fallback for unknown assistants.
    Q_UNREACHABLE();
    // Keeps compilers that do not treat the macro as the end of the function from reporting a
    // missing return value. It is not a result that callers should expect or test for.
    return {};
}

// Returns the shared block alone, for prompts that do not contain it. It begins with two line
// breaks, so it can be appended directly: a prompt ending in "yap." continues with a blank line
// and then the heading, and a separator added by the caller would only widen the gap. Append it
// last and once, and not to spellChecker or rewrite.
QString outputShapeSuffix()
{
    // Reads an array rather than the macro, which is no longer defined at this point. Both come
    // from the same definition, so the suffix and the endings of the spellChecker and rewrite
    // texts stay identical when the block is edited.
    return fromLiteral(outputShapeSuffixText);
}

} // namespace AssistantInstructions
