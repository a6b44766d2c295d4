<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en">
<context>
    <name>AssistantFailure</name>
    <message>
        <source>Rate limited by OpenAI. Retry after %1 seconds.</source>
        <translation>OpenAI istek sınırına ulaşıldı. %1 saniye sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>Rate limited by OpenAI. Please try again shortly.</source>
        <translation>OpenAI istek sınırına ulaşıldı. Lütfen biraz sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>Failed to decode OpenAI response: </source>
        <translation>OpenAI yanıtı çözümlenemedi: </translation>
    </message>
    <message>
        <source>OpenAI server error (status %1).</source>
        <translation>OpenAI sunucu hatası (durum %1).</translation>
    </message>
    <message>
        <source>An unknown error occurred: </source>
        <translation>Bilinmeyen bir hata oluştu: </translation>
    </message>
    <message>
        <source>The OpenAI request URL was invalid.</source>
        <translation>OpenAI istek adresi geçersizdi.</translation>
    </message>
    <message>
        <source>The OpenAI server returned an unexpected response.</source>
        <translation>OpenAI sunucusu beklenmeyen bir yanıt verdi.</translation>
    </message>
    <message>
        <source>The OpenAI API key is missing or invalid.</source>
        <translation>OpenAI API anahtarı eksik ya da geçersiz.</translation>
    </message>
    <message>
        <source>The request was cancelled.</source>
        <translation>İstek iptal edildi.</translation>
    </message>
    <message>
        <source>The service did not answer in time. Please try again.</source>
        <translation>Hizmet zamanında yanıt vermedi. Lütfen yeniden deneyin.</translation>
    </message>
    <message>
        <source>The connection to the service failed. Check your internet connection and try again.</source>
        <translation>Hizmetle bağlantı kurulamadı. İnternet bağlantınızı denetleyip yeniden deneyin.</translation>
    </message>
    <message>
        <source>The answer came back empty, so nothing was saved. Please try again.</source>
        <translation>Yanıt boş geldiği için hiçbir şey kaydedilmedi. Lütfen yeniden deneyin.</translation>
    </message>
</context>
<context>
    <name>FailureBanner</name>
    <message>
        <source>Dismiss</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Ayarları Aç</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Yeniden Dene</translation>
    </message>
</context>
<context>
    <name>FailureNotice</name>
    <message>
        <source>Set OPENAI_API_KEY in the environment or in %1, as the README&apos;s Configuration section describes, then try again.</source>
        <translation>OPENAI_API_KEY değerini README&apos;nin Yapılandırma bölümünde anlatıldığı gibi ortam değişkenlerinde ya da %1 dosyasında ayarlayın, sonra yeniden deneyin.</translation>
    </message>
</context>
<context>
    <name>IssueReviewView</name>
    <message>
        <source>%1/%2</source>
        <translation>%1/%2</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Reddet</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Kabul Et</translation>
    </message>
    <message>
        <source>Accept All</source>
        <translation>Tümünü Kabul Et</translation>
    </message>
</context>
<context>
    <name>LastHistoryView</name>
    <message>
        <source>See All</source>
        <translation>Tümünü Gör</translation>
    </message>
</context>
<context>
    <name>LoadingView</name>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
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
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Yükleniyor</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Geçmiş</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopyala</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Paylaş</translation>
    </message>
    <message>
        <source>Text-to-Speech</source>
        <translation>Sesli Oku</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>Çevir</translation>
    </message>
    <message>
        <source>Select Language</source>
        <translation>Dil Seçin</translation>
    </message>
    <message>
        <source>Summarize</source>
        <translation>Özetle</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Genişlet</translation>
    </message>
    <message>
        <source>Change Style</source>
        <translation>Üslubu Değiştir</translation>
    </message>
    <message>
        <source>Select Style</source>
        <translation>Üslup Seçin</translation>
    </message>
    <message>
        <source>Change Tone</source>
        <translation>Tonu Değiştir</translation>
    </message>
    <message>
        <source>Select Tone</source>
        <translation>Ton Seçin</translation>
    </message>
    <message>
        <source>Rewrite</source>
        <translation>Yeniden Yaz</translation>
    </message>
    <message>
        <source>Readability Analysis</source>
        <translation>Okunabilirlik Analizi</translation>
    </message>
    <message>
        <source>Sentiment Analysis</source>
        <translation>Duygu Analizi</translation>
    </message>
    <message>
        <source>COPIED_TO_CLIPBOARD</source>
        <translation>Panoya kopyalandı</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>The text is too long for expansion.</source>
        <translation>Metin genişletmek için çok uzun.</translation>
    </message>
    <message>
        <source>Orjinal</source>
        <translation>Orijinal</translation>
    </message>
    <message>
        <source>Spell Check</source>
        <translation>Yazım Denetimi</translation>
    </message>
    <message>
        <source>Arabic (Saudi Arabia)</source>
        <translation>Arapça (Suudi Arabistan)</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>Katalanca</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Çekçe</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Danca</translation>
    </message>
    <message>
        <source>German (Germany)</source>
        <translation>Almanca (Almanya)</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Yunanca</translation>
    </message>
    <message>
        <source>English (Australia)</source>
        <translation>İngilizce (Avustralya)</translation>
    </message>
    <message>
        <source>English (Canada)</source>
        <translation>İngilizce (Kanada)</translation>
    </message>
    <message>
        <source>English (UK)</source>
        <translation>İngilizce (Birleşik Krallık)</translation>
    </message>
    <message>
        <source>English (US)</source>
        <translation>İngilizce (ABD)</translation>
    </message>
    <message>
        <source>Spanish (Spain)</source>
        <translation>İspanyolca (İspanya)</translation>
    </message>
    <message>
        <source>Spanish (Mexico)</source>
        <translation>İspanyolca (Meksika)</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Fince</translation>
    </message>
    <message>
        <source>French (Canada)</source>
        <translation>Fransızca (Kanada)</translation>
    </message>
    <message>
        <source>French (France)</source>
        <translation>Fransızca (Fransa)</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>İbranice</translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation>Hintçe</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Hırvatça</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Macarca</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Endonezce</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>İtalyanca</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonca</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Korece</translation>
    </message>
    <message>
        <source>Malay</source>
        <translation>Malayca</translation>
    </message>
    <message>
        <source>Dutch (Netherlands)</source>
        <translation>Felemenkçe (Hollanda)</translation>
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
        <source>Portuguese (Brazil)</source>
        <translation>Portekizce (Brezilya)</translation>
    </message>
    <message>
        <source>Portuguese (Portugal)</source>
        <translation>Portekizce (Portekiz)</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Rumence</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Rusça</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slovakça</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>İsveççe</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Tayca</translation>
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
        <source>Vietnamese</source>
        <translation>Vietnamca</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>Çince (Basitleştirilmiş)</translation>
    </message>
    <message>
        <source>Chinese (Traditional)</source>
        <translation>Çince (Geleneksel)</translation>
    </message>
    <message>
        <source>Academic</source>
        <translation>Akademik</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>İş</translation>
    </message>
    <message>
        <source>Casual</source>
        <translation>Gündelik</translation>
    </message>
    <message>
        <source>Creative</source>
        <translation>Yaratıcı</translation>
    </message>
    <message>
        <source>Formal</source>
        <translation>Resmî</translation>
    </message>
    <message>
        <source>Informative</source>
        <translation>Bilgilendirici</translation>
    </message>
    <message>
        <source>Journalistic</source>
        <translation>Gazetecilik</translation>
    </message>
    <message>
        <source>Poetic</source>
        <translation>Şiirsel</translation>
    </message>
    <message>
        <source>Technical</source>
        <translation>Teknik</translation>
    </message>
    <message>
        <source>Persuasive</source>
        <translation>İkna Edici</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>Profesyonel</translation>
    </message>
    <message>
        <source>Friendly</source>
        <translation>Samimi</translation>
    </message>
    <message>
        <source>Confident</source>
        <translation>Kendinden Emin</translation>
    </message>
    <message>
        <source>Empathetic</source>
        <translation>Empatik</translation>
    </message>
    <message>
        <source>Enthusiastic</source>
        <translation>Coşkulu</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Tarafsız</translation>
    </message>
    <message>
        <source>Authoritative</source>
        <translation>Otoriter</translation>
    </message>
    <message>
        <source>Humorous</source>
        <translation>Esprili</translation>
    </message>
    <message>
        <source>Inspirational</source>
        <translation>İlham Verici</translation>
    </message>
    <message>
        <source>Respectful</source>
        <translation>Saygılı</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Önce</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Sonra</translation>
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
        <source>The full history is coming soon.</source>
        <translation>Tüm geçmiş yakında geliyor.</translation>
    </message>
</context>
<context>
    <name>ResultToolsView</name>
    <message>
        <source>Text tools</source>
        <translation>Metin araçları</translation>
    </message>
</context>
<context>
    <name>ResultView</name>
    <message>
        <source>This entry is no longer in the history.</source>
        <translation>Bu kayıt artık geçmişte yok.</translation>
    </message>
    <message>
        <source>Previous Step</source>
        <translation>Önceki Adım</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation>Adım %1 / %2</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Sonraki Adım</translation>
    </message>
</context>
<context>
    <name>ShareSheetActions</name>
    <message>
        <source>Only a file on this computer can be chosen.</source>
        <translation>Yalnızca bu bilgisayardaki bir dosya seçilebilir.</translation>
    </message>
</context>
<context>
    <name>ShareSheetView</name>
    <message>
        <source>Save Text</source>
        <translation>Metni Kaydet</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Metin dosyaları (*.txt)</translation>
    </message>
    <message>
        <source>Saved.</source>
        <translation>Kaydedildi.</translation>
    </message>
    <message>
        <source>Copied to the clipboard.</source>
        <translation>Panoya kopyalandı.</translation>
    </message>
    <message>
        <source>Save to File…</source>
        <translation>Dosyaya Kaydet…</translation>
    </message>
    <message>
        <source>Send by Email</source>
        <translation>E-postayla Gönder</translation>
    </message>
    <message>
        <source>Handed to your mail app.</source>
        <translation>E-posta uygulamanıza aktarıldı.</translation>
    </message>
    <message>
        <source>No mail app took the message.</source>
        <translation>İletiyi alan bir e-posta uygulaması bulunamadı.</translation>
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
    <name>SpellIssue</name>
    <message>
        <source>SPELLING</source>
        <translation>YAZIM</translation>
    </message>
    <message>
        <source>CAPITALIZATION</source>
        <translation>BÜYÜK/KÜÇÜK HARF</translation>
    </message>
    <message>
        <source>PUNCTUATION</source>
        <translation>NOKTALAMA</translation>
    </message>
    <message>
        <source>GRAMMAR</source>
        <translation>DİLBİLGİSİ</translation>
    </message>
    <message>
        <source>WORD CHOICE</source>
        <translation>SÖZCÜK SEÇİMİ</translation>
    </message>
    <message>
        <source>CLARITY</source>
        <translation>AÇIKLIK</translation>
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
</TS>
