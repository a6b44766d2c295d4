<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en">
<context>
    <name>ActivityIndicator</name>
    <message>
        <source>Loading</source>
        <translation>Yükleniyor</translation>
    </message>
</context>
<context>
    <name>CloseButton</name>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
</context>
<context>
    <name>LastHistoryView</name>
    <message>
        <source>History</source>
        <translation>Geçmiş</translation>
    </message>
    <message>
        <source>See All</source>
        <translation>Tümünü Gör</translation>
    </message>
</context>
<context>
    <name>LoadingView</name>
    <message>
        <source>Loading</source>
        <translation>Yükleniyor</translation>
    </message>
</context>
<context>
    <name>Localizable</name>
    <message>
        <source>Smart Spell Check</source>
        <translation>Akıllı Yazım Denetimi</translation>
    </message>
    <message>
        <source>Instantly review your texts and correct mistakes. Easily detect spelling errors with Quelmark.</source>
        <translation>Metinlerinizi anında gözden geçirin ve hatalarınızı düzeltin. Quelmark ile yazım hatalarını kolayca tespit edin.</translation>
    </message>
    <message>
        <source>Advanced Language Support</source>
        <translation>Gelişmiş Dil Desteği</translation>
    </message>
    <message>
        <source>Check spelling in multiple languages. Confidently review your texts in different languages with Quelmark.</source>
        <translation>Birçok dilde yazım denetimi yapın. Quelmark ile farklı dillerdeki metinlerinizi güvenle gözden geçirin.</translation>
    </message>
    <message>
        <source>Smart Text Editing</source>
        <translation>Akıllı Metin Düzenleme</translation>
    </message>
    <message>
        <source>Summarize your texts, change their tone and style, and easily reshape your writing. With Quelmark, your content adapts to every situation.</source>
        <translation>Metinlerinizi özetleyin, tonunu ve üslubunu değiştirin, yazınızı kolayca yeniden şekillendirin. Quelmark ile içeriğiniz her duruma uyum sağlar.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Quelmark</source>
        <translation>Quelmark</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Quelmark Ai</source>
        <translation>Quelmark Ai</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Kontrol Et</translation>
    </message>
    <message>
        <source>The settings screen is coming soon.</source>
        <translation>Ayarlar ekranı yakında geliyor.</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Sonuç</translation>
    </message>
    <message>
        <source>The full result screen with the review and the text tools is coming soon. The checked text:</source>
        <translation>İnceleme ve metin araçlarıyla tam sonuç ekranı yakında geliyor. Kontrol edilen metin:</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Geçmiş</translation>
    </message>
    <message>
        <source>The full history is coming soon.</source>
        <translation>Tüm geçmiş yakında geliyor.</translation>
    </message>
</context>
<context>
    <name>MainViewModel</name>
    <message>
        <source>Checked offline: spelling only. Add an API key in Settings for grammar, style and the tools.</source>
        <translation>Çevrimdışı denetlendi: yalnızca yazım. Dil bilgisi, üslup ve araçlar için Ayarlar’da bir API anahtarı ekleyin.</translation>
    </message>
</context>
<context>
    <name>OfflineSpellChecker</name>
    <message>
        <source>Czech</source>
        <translation>Çekçe</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Danca</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Felemenkçe</translation>
    </message>
    <message>
        <source>English</source>
        <translation>İngilizce</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Fransızca</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Almanca</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Yunanca</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>İtalyanca</translation>
    </message>
    <message>
        <source>No %1 spelling dictionary is installed. Install the package %2 and check again.</source>
        <translation>Yüklü bir %1 yazım sözlüğü yok. %2 paketini yükleyip yeniden denetleyin.</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norveççe</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Lehçe</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portekizce</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Rusça</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>İspanyolca</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>İsveççe</translation>
    </message>
    <message>
        <source>The %1 spelling dictionary could not be read. Reinstall the package %2.</source>
        <translation>%1 yazım sözlüğü okunamadı. %2 paketini yeniden yükleyin.</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkçe</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukraynaca</translation>
    </message>
    <message>
        <source>“%1” is not in the %2 dictionary, and no similar word is.</source>
        <translation>“%1” %2 sözlükte yok; benzer bir sözcük de bulunamadı.</translation>
    </message>
    <message>
        <source>“%1” is not in the %2 dictionary.</source>
        <translation>“%1” %2 sözlükte yok.</translation>
    </message>
</context>
<context>
    <name>PopupView</name>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
</context>
<context>
    <name>SpellCheckerTextView</name>
    <message>
        <source>Enter Text</source>
        <translation>Metin Girin</translation>
    </message>
    <message>
        <source>Clear Text</source>
        <translation>Metni Temizle</translation>
    </message>
    <message>
        <source>Hide Keyboard</source>
        <translation>Klavyeyi Gizle</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Yapıştır</translation>
    </message>
</context>
<context>
    <name>StoreReviewPrompt</name>
    <message>
        <source>Enjoying Quelmark?</source>
        <translation>Quelmark&apos;ı beğendiniz mi?</translation>
    </message>
    <message>
        <source>A rating in the store helps us a lot.</source>
        <translation>Mağazada vereceğiniz bir puan bize çok yardımcı olur.</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Şimdi Değil</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Puan Ver</translation>
    </message>
</context>
<context>
    <name>TamoKeyboard</name>
    <message>
        <source>Keypad</source>
        <translation>Tuş takımı</translation>
    </message>
</context>
<context>
    <name>TamoKeyboardKey</name>
    <message>
        <source>Delete</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>Hide keypad</source>
        <translation>Tuş takımını gizle</translation>
    </message>
</context>
<context>
    <name>TamoOnboardingView</name>
    <message>
        <source>Get Started</source>
        <translation>Başlayın</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>İleri</translation>
    </message>
</context>
<context>
    <name>TamoPageIndicator</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Sayfa %1 / %2</translation>
    </message>
</context>
<context>
    <name>TamoTitleView</name>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
</context>
</TS>
