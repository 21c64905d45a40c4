from: wren

Subject 0052. Harbour ward,
02:14, terminal seen. That
was the night I wrote to you.

They know your face. They do
not know your name. Let us
keep it that way.
