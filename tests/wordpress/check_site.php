<?php
// Compares what a test site holds after an import (site.php dump) with
// the export, with what rozovurar-check said of the extract, and with what
// make_extract.php says the site must hold; asks the site over HTTP.
// Prints one line per fault and exits 1 when there is any.
// Usage: php check_site.php NAME=VALUE...
//   expected=  make_extract.php's expected.json     extract= the extract
//   export=    the site-mode export                 check=   the check's --json report
//   dump=      the site, as site.php dump gives it  address= the address given with --sitio
//   plain=     (optional) the dump of a site that imported the default-mode export:
//              posts, comments, categories and tags must be the same
//   only=links (optional) only the links between articles (after a permalink change)
$options = array();
foreach (array_slice($argv, 1) as $argument) {
    list($name, $value) = explode('=', $argument, 2);
    $options[$name] = $value;
}
function json($path) { return json_decode(file_get_contents($path), true, 512, JSON_THROW_ON_ERROR); }
$expected = json($options['expected']);
$check = json($options['check']);
$site = json($options['dump']);
$address = $options['address'];
$extract = $options['extract'];
$uploads = "$address/wp-content/uploads/rozovurar/";

$faults = 0;
function fault($what) {
    global $faults;
    ++$faults;
    echo "FAIL: $what\n";
}

// GET from the test's own server only; no redirect followed.
function fetch($url) {
    if (parse_url($url, PHP_URL_HOST) !== '127.0.0.1') return array(0, array(), "not on 127.0.0.1: $url");
    $context = stream_context_create(array('http' => array('follow_location' => 0, 'ignore_errors' => true,
        'timeout' => 20)));
    $body = @file_get_contents($url, false, $context);
    $status = 0;
    $headers = array();
    foreach ($http_response_header ?? array() as $line) {
        if (preg_match('#^HTTP/\S+ (\d+)#', $line, $m)) $status = (int) $m[1];
        elseif (strpos($line, ':') !== false) {
            list($name, $value) = explode(':', $line, 2);
            $headers[strtolower($name)] = trim($value);
        }
    }
    return array($status, $headers, $body === false ? '' : $body);
}
function answers200($url) { return fetch($url)[0] === 200; }

// --- The export: posts and attachments in file order.
$xml = simplexml_load_file($options['export'], 'SimpleXMLElement', LIBXML_NOCDATA);
$exported = array();
$attachments = array();
foreach ($xml->channel->item as $item) {
    $wp = $item->children('http://wordpress.org/export/1.0/');
    $content = (string) $item->children('http://purl.org/rss/1.0/modules/content/')->encoded;
    if ((string) $wp->post_type === 'attachment') {
        $attachments[] = array('url' => (string) $wp->attachment_url, 'guid' => (string) $item->guid,
            'title' => (string) $item->title, 'parent' => (string) $wp->post_parent);
        continue;
    }
    $comments = array();
    foreach ($wp->comment as $comment) $comments[] = (string) $comment->comment_content;
    $exported[] = array('id' => (string) $wp->post_id, 'name' => (string) $wp->post_name,
        'date' => (string) $wp->post_date, 'content' => $content, 'comments' => $comments);
}

// --- The site's posts, matched to the export's by name and date; the
// post WordPress makes on installing is left out.
$posts = array();
foreach ($site['posts'] as $post) {
    if ($post['name'] !== 'hello-world') $posts[$post['date'] . ' ' . $post['name']] = $post;
}
$siteIdOf = array();
foreach ($exported as $post) {
    $key = $post['date'] . ' ' . $post['name'];
    if (!isset($posts[$key])) fault("post \"{$post['name']}\" of {$post['date']} is not on the site");
    else $siteIdOf[$post['id']] = $posts[$key]['id'];
}
function sitePostWith($title, $date) {
    global $posts;
    foreach ($posts as $post) {
        if (html_entity_decode($post['title'], ENT_QUOTES | ENT_HTML5, 'UTF-8') === $title && $post['date'] === $date) {
            return $post;
        }
    }
    return null;
}

// --- Links between articles: each reaches its own post, its fragment kept.
foreach ($expected['links'] as $text => list($title, $date, $fragment)) {
    $target = sitePostWith($title, $date);
    if (!$target) {
        fault("no post \"$title\" of $date for $text");
        continue;
    }
    $hrefs = array();
    foreach ($posts as $post) {
        preg_match_all('#<a href="([^"]*)">' . preg_quote($text, '#') . '</a>#', $post['content'], $m);
        $hrefs = array_merge($hrefs, $m[1]);
    }
    if (count($hrefs) !== 1) {
        fault("$text is " . count($hrefs) . " times on the site");
        continue;
    }
    $href = html_entity_decode($hrefs[0], ENT_QUOTES | ENT_HTML5, 'UTF-8');
    if (strpos($href, "$address/?name=") !== 0) fault("$text points to $href, not to $address/?name=…");
    $hash = strpos($href, '#');
    if (($hash === false ? '' : substr($href, $hash)) !== $fragment) fault("$text lost its fragment: $href");
    $url = $hash === false ? $href : substr($href, 0, $hash);
    for ($hops = 0; $hops < 5; ++$hops) {
        list($status, $headers) = fetch($url);
        if ($status < 300 || $status >= 400 || !isset($headers['location'])) break;
        $url = $headers['location'];
    }
    if ($status !== 200 || ($headers['x-post-id'] ?? '') !== (string) $target['id']) {
        fault("$text ($href) ends at $url: status $status, post " . ($headers['x-post-id'] ?? 'none')
            . ", not post {$target['id']} \"$title\" of $date");
    }
}
if (($options['only'] ?? '') === 'links') {
    echo $faults ? "$faults faults\n" : "every link between articles reaches its post\n";
    exit($faults ? 1 : 0);
}

// --- What the check named: every finding, by the paths it mentions.
$findings = $check['findings'] ?? array();
// Whether some finding names the file at `path` inside upload/; `loss`
// is set to whether one of them says it is lost.
function named($path, &$loss) {
    global $findings;
    $loss = false;
    $found = false;
    foreach ($findings as $finding) {
        $text = ($finding['file'] ?? '') . "\n" . ($finding['detail'] ?? '');
        if (strpos($text, $path) !== false) {
            $found = true;
            $loss = $loss || !empty($finding['loss']);
        }
    }
    return $found;
}

// --- The attachments of the export: one per file, URL and guid alike.
$files = $expected['files'];
$pathOfUrl = function ($url) use ($uploads) {
    return strpos($url, $uploads) === 0 ? rawurldecode(substr($url, strlen($uploads))) : null;
};
$attachmentOf = array();
foreach ($attachments as $attachment) {
    $path = $pathOfUrl($attachment['url']);
    if ($attachment['guid'] !== $attachment['url']) fault("attachment {$attachment['url']} has guid {$attachment['guid']}");
    if ($path === null || !isset($files[$path])) fault("an attachment for {$attachment['url']}, no file of the extract");
    elseif (isset($attachmentOf[$path])) fault("two attachments for $path");
    else $attachmentOf[$path] = $attachment;
}

// --- The media library: each permitted file once, with its parent and
// thumbnails; no refused one.
$library = array();  // md5 => the site's attachments with those bytes
$libraryUrls = array();
foreach ($site['attachments'] as $held) {
    $library[$held['md5']][] = $held;
    $libraryUrls[$held['url']] = $held;
    foreach ($held['sizes'] as $size) $libraryUrls[$size['url']] = $held;
}
foreach ($files as $path => $admitted) {
    $held = $library[md5_file("$extract/upload/$path")] ?? array();
    $loss = false;
    if (!$admitted) {
        if ($held) fault("$path, refused by WordPress, is in the media library");
        if (!named($path, $loss)) fault("$path did not reach the library and the check does not name it");
        continue;
    }
    if (count($held) !== 1) {
        fault("$path is " . count($held) . " times in the media library");
        continue;
    }
    $held = $held[0];
    if ($held['title'] !== $path) fault("$path is titled \"{$held['title']}\" in the library");
    if (!answers200($held['url'])) fault("$path: the library's {$held['url']} does not answer 200");
    if (strpos($held['mime'], 'image/') === 0) {
        if (!isset($held['sizes']['thumbnail'])) fault("$path has no thumbnail");
        foreach ($held['sizes'] as $size => $made) {
            if (!$made['exists']) fault("$path: its $size size is no file");
        }
    }
    // The parent: the first post in file order pointing to the file, in
    // its body or in its comments.
    // A quoted attribute value, so that foto.jpg is not found in foto.jpg.svg.
    $quoted = isset($attachmentOf[$path]) ? '"' . $attachmentOf[$path]['url'] . '"' : "\0";
    $parent = null;
    foreach ($exported as $post) {
        if (strpos($post['content'] . implode('', $post['comments']), $quoted) !== false) {
            $parent = $post['id'];
            break;
        }
    }
    if ($parent === null || (string) $held['parent'] !== (string) ($siteIdOf[$parent] ?? '')) {
        fault("$path has parent {$held['parent']}, not the first post pointing to it");
    }
}
if (count($site['attachments']) !== count(array_filter($files))) {
    fault(count($site['attachments']) . ' files in the media library, not ' . count(array_filter($files)));
}

// --- Every <img src> of every post: a library file answering 200, or
// one the check named, which then behaves as it said.
$srcs = function ($html) {
    preg_match_all('#<img\s[^>]*?src="([^"]*)"#i', $html, $m);
    return array_map(function ($s) { return html_entity_decode($s, ENT_QUOTES | ENT_HTML5, 'UTF-8'); }, $m[1]);
};
foreach ($exported as $post) {
    if (!isset($siteIdOf[$post['id']])) continue;
    $onSite = $posts[$post['date'] . ' ' . $post['name']];
    $before = $srcs($post['content']);
    $after = $srcs($onSite['content']);
    if (count($before) !== count($after)) {
        fault("post \"{$post['name']}\": " . count($after) . ' images on the site, ' . count($before) . ' exported');
        continue;
    }
    foreach ($before as $n => $exportedSrc) {
        $src = $after[$n];
        $path = $pathOfUrl($exportedSrc);
        if ($path === null) {
            fault("post \"{$post['name']}\": image $exportedSrc is not under $uploads");
            continue;
        }
        $admitted = $files[$path] ?? false;
        $loss = false;
        if ($admitted) {
            $held = $libraryUrls[$src] ?? null;
            if (!$held || $held['md5'] !== md5_file("$extract/upload/$path")) {
                fault("post \"{$post['name']}\": $src, for $path, is not its library file");
            }
            if (!answers200($src)) fault("post \"{$post['name']}\": $src does not answer 200");
        } elseif (!named($path, $loss)) {
            fault("post \"{$post['name']}\": $src, not in the library, is not named by the check");
        } elseif (in_array($path, $expected['missing'], true)) {
            if (answers200($src)) fault("$path, missing from the extract, answers 200 at $src");
        } elseif ($loss) {
            if (answers200($src)) fault("the check says $path is lost, yet $src answers 200");
        } else {
            if ($src !== $exportedSrc || !answers200($src)) {
                fault("the check says $path still works from $uploads, yet the post shows $src"
                    . (answers200($src) ? '' : ', which does not answer 200'));
            }
        }
    }
    // The importer leaves comments alone: their images stay in the
    // uploaded folder, which the check tells as a notice.
    foreach ($onSite['comments'] as $comment) {
        foreach ($srcs($comment['content']) as $src) {
            $path = $pathOfUrl($src);
            if ($path === null || !answers200($src)) fault("comment image $src does not answer 200 from $uploads");
            elseif (!named($path, $loss) || $loss) fault("comment image $path is not a notice of the check");
        }
    }
}
foreach ($expected['losses'] as $path) {
    if (!named($path, $loss) || !$loss) fault("the check does not tell $path as a loss");
}

// --- Posts, comments, categories and tags: as the check counted them,
// and as an import of the default-mode export holds them.
$comments = array_sum(array_map(function ($p) { return count($p['comments']); }, $posts));
$summary = $check['summary'] ?? array();
foreach (array('posts' => count($posts), 'comments' => $comments) as $what => $held) {
    if ($held !== $expected[$what] || $held !== ($summary[$what] ?? null)) {
        fault("$held $what on the site; the extract has {$expected[$what]}, the check counted "
            . json_encode($summary[$what] ?? null));
    }
}
if (isset($options['plain'])) {
    $plain = json($options['plain']);
    // What must not depend on the mode: all but bodies and media.
    $shape = function ($dump) {
        $shaped = array();
        foreach ($dump['posts'] as $post) {
            if ($post['name'] === 'hello-world') continue;
            sort($post['categories']);
            sort($post['tags']);
            $comments = array_map(function ($c) { return array($c['author'], $c['date']); }, $post['comments']);
            $shaped['posts'][$post['date'] . ' ' . $post['name']] = array($post['title'], $post['status'],
                $post['categories'], $post['tags'], $comments);
        }
        ksort($shaped['posts']);
        foreach (array('categories', 'tags') as $taxonomy) {
            $terms = array_map(function ($t) { return array($t['name'], $t['slug'], $t['count']); }, $dump[$taxonomy]);
            sort($terms);
            $shaped[$taxonomy] = $terms;
        }
        return $shaped;
    };
    $a = $shape($site);
    $b = $shape($plain);
    foreach (array('posts', 'categories', 'tags') as $part) {
        if ($a[$part] !== $b[$part]) {
            fault("$part differ from the default mode's import:\n  site mode:    " . json_encode($a[$part],
                JSON_UNESCAPED_UNICODE) . "\n  default mode: " . json_encode($b[$part], JSON_UNESCAPED_UNICODE));
        }
    }
}

echo $faults ? "$faults faults\n" : "the site holds what the export and the check said\n";
exit($faults ? 1 : 0);
