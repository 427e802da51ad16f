// The makers' other apps, as shown in the more-apps strip, each with its name
// in the app's three languages (the strip shows the interface language's). The makers and their
// apps are placeholders until the real catalogue is known.
export const ANDROID_STORE = 'https://play.example-store.test';
export const IOS_STORE = 'https://apps.example-store.test';
export const DEVELOPER_ID = 'Lumqen+Studio';
export const IOS_DEVELOPER = 'developer/lumqen-studio/id1700000000';

export const DEVELOPER_ROW = { title: 'Lumqen Studio', logo: 'lumqen-studio.png', hue: 200 };

export const APPS = [
  { title: 'Noorani Qaida', pkg: 'com.lumqen.nooraniqaida', ios: 1700000101, logo: 'noorani-qaida.png', hue: 140, names: { en: 'Noorani Qaida', hi: 'नूरानी क़ायदा', ur: 'نورانی قاعدہ' } },
  { title: 'नमाज़ के औक़ात', pkg: 'com.lumqen.prayertimes', ios: 1700000102, logo: 'prayer-times.png', hue: 30, names: { en: 'Prayer Times', hi: 'नमाज़ के औक़ात', ur: 'نماز کے اوقات' } },
  { title: 'قبلہ نما', pkg: 'com.lumqen.qibla', ios: 1700000103, logo: 'qibla.png', hue: 260, names: { en: 'Qibla Compass', hi: 'क़िबला नुमा', ur: 'قبلہ نما' } },
  { title: 'Daily Duas', pkg: 'com.lumqen.dailyduas', ios: 1700000104, logo: 'daily-duas.png', hue: 340, names: { en: 'Daily Duas', hi: 'रोज़ की दुआएँ', ur: 'روزانہ کی دعائیں' } },
  { title: 'أذكار الصباح والمساء', pkg: 'com.lumqen.adhkar', ios: 1700000105, logo: 'adhkar.png', hue: 180, names: { en: 'Morning and Evening Adhkar', hi: 'सुबह और शाम के अज़कार', ur: 'صبح و شام کے اذکار' } },
  { title: 'Tasbih Counter', pkg: 'com.lumqen.tasbih', ios: 1700000106, logo: 'tasbih.png', hue: 90, names: { en: 'Tasbih Counter', hi: 'तस्बीह काउंटर', ur: 'تسبیح کاؤنٹر' } },
  { title: 'हज और उमरा गाइड', pkg: 'com.lumqen.hajjguide', ios: 1700000107, logo: 'hajj-guide.png', hue: 15, names: { en: 'Hajj and Umrah Guide', hi: 'हज और उमरा गाइड', ur: 'حج اور عمرہ گائیڈ' } },
  { title: 'اردو قاعدہ', pkg: 'com.lumqen.urduqaida', ios: 1700000108, logo: 'urdu-qaida.png', hue: 300, names: { en: 'Urdu Qaida', hi: 'उर्दू क़ायदा', ur: 'اردو قاعدہ' } },
  { title: 'Juz Amma Audio', pkg: 'com.lumqen.juzamma', ios: 1700000109, logo: 'juz-amma.png', hue: 220, names: { en: 'Juz Amma Audio', hi: 'जुज़ अम्मा ऑडियो', ur: 'پارہ عم آڈیو' } },
  { title: 'हदीस संग्रह', pkg: 'com.lumqen.hadith', ios: 1700000110, logo: 'hadith.png', hue: 50, names: { en: 'Hadith Collection', hi: 'हदीस संग्रह', ur: 'احادیث کا مجموعہ' } },
  { title: 'Hijri Calendar', pkg: 'com.lumqen.hijricalendar', ios: 1700000111, logo: 'hijri-calendar.png', hue: 120, names: { en: 'Hijri Calendar', hi: 'हिजरी कैलेंडर', ur: 'ہجری کیلنڈر' } },
  { title: 'قصص الأنبياء', pkg: 'com.lumqen.prophetstories', ios: 1700000112, logo: 'prophet-stories.png', hue: 0, names: { en: 'Stories of the Prophets', hi: 'नबियों के क़िस्से', ur: 'انبیاء کے قصے' } },
  { title: 'Zakat Calculator', pkg: 'com.lumqen.zakat', ios: 1700000113, logo: 'zakat.png', hue: 160, names: { en: 'Zakat Calculator', hi: 'ज़कात कैलकुलेटर', ur: 'زکوٰۃ کیلکولیٹر' } },
  { title: 'रमज़ान डायरी', pkg: 'com.lumqen.ramadan', ios: 1700000114, logo: 'ramadan-diary.png', hue: 240, names: { en: 'Ramadan Diary', hi: 'रमज़ान डायरी', ur: 'رمضان ڈائری' } },
];
